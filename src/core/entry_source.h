#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "pattern_entry.h"

namespace segcode {

/// The entries an emitter reads, first to last: a PatternList, or a list file walked line by line from its bytes
/// instead of becoming a million strings.
class EntrySource {
 public:
  virtual ~EntrySource() = default;
  /// How many entries there are, asked at most once and before the first Next(): the array's opening line needs it.
  virtual std::size_t Count() = 0;
  /// The next entry, valid until the next call; nullopt after the last one.
  virtual std::optional<std::string_view> Next() = 0;
};

/// The entries of a PatternList.
class ListEntrySource final : public EntrySource {
 public:
  explicit ListEntrySource(const PatternList& list) : m_list(list) {}
  std::size_t Count() override { return m_list.size(); }
  std::optional<std::string_view> Next() override;

 private:
  const PatternList& m_list;
  std::size_t m_next = 0;
};

}  // namespace segcode
