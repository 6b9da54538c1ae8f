#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/entry_source.h"

namespace segcode {

/// The entries of a list file's bytes, taken line by line as the list files are read, without forming a
/// PatternList (a string per entry alone would take more than twice the file's size). The bytes are read a piece at
/// a time into one reused buffer, so a long list is never held whole, unless it is read `whole`: at once, for a count
/// wanted before the first entry (the array's opening line), or for a reader that must not see what is written later.
class ListTextEntries final : public EntrySource {
 public:
  /// Reads from `fd`, which must outlive this; a read error throws StorageError with `readFailure` followed by the
  /// system's reason. With `whole`, reads the whole text here.
  ListTextEntries(int fd, std::string readFailure, bool whole);

  /// Only for a text read whole, before its first entry; throws std::logic_error otherwise.
  std::size_t Count() const override;
  std::optional<std::string_view> Next() override;

 private:
  void ReadMore();
  void EndAtZero(std::size_t from);

  int m_fd;
  std::string m_readFailure;
  bool m_whole;
  std::string m_buffer;
  std::size_t m_filled = 0;   // the end of what was read, up to a byte 0
  std::string_view m_unread;  // what was read and not yet taken
  bool m_atEnd = false;       // nothing more will be read
};

}  // namespace segcode
