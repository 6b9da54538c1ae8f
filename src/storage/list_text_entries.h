#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/entry_source.h"

namespace segcode {

/// The entries of a list file's bytes, taken line by line without forming a PatternList (a string per entry alone
/// would take more than twice the file's size): the text ends before a byte 0, and CR LF, CR and LF each end one
/// line. Read from a file descriptor, the bytes come a piece at a time into one reused buffer, so a long list is never
/// held whole.
class ListTextEntries final : public EntrySource {
 public:
  /// The entries of bytes already in memory, which must outlive this.
  explicit ListTextEntries(std::string_view bytes);
  /// Reads from `fd`, which must outlive this; a read error throws StorageError with `readFailure` followed by the
  /// system's reason. With `whole`, the whole text is read here, for a reader that must not see what is written
  /// to the same file later.
  ListTextEntries(int fd, std::string readFailure, bool whole);
  ListTextEntries(const ListTextEntries&) = delete;
  ListTextEntries& operator=(const ListTextEntries&) = delete;
  ~ListTextEntries() override;

  /// Before the first entry. A regular file is counted a piece at a time and read again from where it was; any other
  /// input is counted as it is copied into a temporary file, which is then read for the entries (or, when no
  /// temporary file can be made, read whole).
  std::size_t Count() override;
  std::optional<std::string_view> Next() override;

 private:
  std::size_t CountPieces(int copyTo);
  void ReadAll();
  void ReadMore();
  long ReadPiece(char* into, std::size_t room);
  void EndAtZero(std::size_t from);

  int m_fd = -1;
  int m_spill = -1;  // the temporary file that holds a text that can be read only once
  std::string m_readFailure;
  std::string m_buffer;
  std::string_view m_text;    // what was read so far, up to a byte 0: m_buffer, or the bytes given
  std::string_view m_unread;  // what was read and not yet taken
  bool m_atEnd = false;       // nothing more will be read
};

}  // namespace segcode
