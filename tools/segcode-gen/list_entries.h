#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/entry_source.h"

namespace segcode {

/// The entries of a list file's bytes, taken line by line as the list files are read, without forming a
/// PatternList: a long list is held once, as its bytes, instead of also as a string per entry (which alone would
/// take more than twice the file's size).
class ListTextEntries final : public EntrySource {
 public:
  explicit ListTextEntries(std::string bytes);

  /// Walks the whole text: only the array's opening line asks, once.
  std::size_t Count() const override;
  std::optional<std::string_view> Next() override;

 private:
  std::string m_bytes;
  std::string_view m_text;  // up to a byte 0
  std::string_view m_rest;  // the entries not yet taken
};

}  // namespace segcode
