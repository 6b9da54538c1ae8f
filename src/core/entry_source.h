#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "pattern_entry.h"

namespace segcode {

/// The entries an emitter reads, first to last, for callers that do not hold them as a PatternList: a long list
/// file can so be walked line by line from its bytes instead of becoming a million strings.
class EntrySource {
 public:
  virtual ~EntrySource() = default;
  /// How many entries there are; the array's opening line needs it before the first entry.
  virtual std::size_t Count() const = 0;
  /// The next entry, valid until the next call; nullopt after the last one.
  virtual std::optional<std::string_view> Next() = 0;
};

/// The entries of a PatternList.
class ListEntrySource final : public EntrySource {
 public:
  explicit ListEntrySource(const PatternList& list) : m_list(list) {}
  std::size_t Count() const override { return m_list.size(); }
  std::optional<std::string_view> Next() override;

 private:
  const PatternList& m_list;
  std::size_t m_next = 0;
};

}  // namespace segcode
