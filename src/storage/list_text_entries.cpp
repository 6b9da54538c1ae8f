#include "list_text_entries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "safe_file.h"
#include "storage_error.h"
#include "text_lines.h"

namespace segcode {

ListTextEntries::ListTextEntries(std::string_view bytes)
    : m_text(bytes.substr(0, bytes.find('\0'))), m_unread(m_text), m_atEnd(true) {}

ListTextEntries::ListTextEntries(int fd, std::string readFailure, bool whole)
    : m_fd(fd), m_readFailure(std::move(readFailure)) {
  if (whole) {
    ReadAll();
    return;
  }
  m_buffer.resize(kTextPieceSize);
}

ListTextEntries::~ListTextEntries() {
  if (m_spill >= 0) ::close(m_spill);
}

std::size_t ListTextEntries::Count() {
  if (m_atEnd) {
    LineCounter counter;
    counter.Add(m_unread);
    return counter.Lines();
  }
  // The text is counted a piece at a time and then read again for the entries, so that it is never held whole.
  struct stat info {};
  const off_t start = ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode) ? ::lseek(m_fd, 0, SEEK_CUR) : -1;
  if (start >= 0) {
    const std::size_t lines = CountPieces(-1);
    if (::lseek(m_fd, start, SEEK_SET) < 0) throw StorageError(m_readFailure + SystemReason(errno));
    return lines;
  }
  const char* const folder = std::getenv("TMPDIR");
  m_spill = ::open(folder != nullptr && *folder != '\0' ? folder : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (m_spill < 0) {
    ReadAll();
    LineCounter counter;
    counter.Add(m_unread);
    return counter.Lines();
  }
  const std::size_t lines = CountPieces(m_spill);
  if (::lseek(m_spill, 0, SEEK_SET) < 0) throw StorageError(m_readFailure + SystemReason(errno));
  m_fd = m_spill;
  return lines;
}

std::size_t ListTextEntries::CountPieces(int copyTo) {
  LineCounter counter;
  for (;;) {
    const long got = ReadPiece(m_buffer.data(), m_buffer.size());
    std::string_view piece(m_buffer.data(), static_cast<std::size_t>(got));
    const std::size_t zero = piece.find('\0');
    piece = piece.substr(0, zero);
    counter.Add(piece);
    if (copyTo >= 0 && !WriteAllBytes(copyTo, piece)) throw StorageError(m_readFailure + SystemReason(errno));
    if (got == 0 || zero != std::string_view::npos) return counter.Lines();
  }
}

std::optional<std::string_view> ListTextEntries::Next() {
  for (;;) {
    // A line is whole once a byte follows its end, or at the end of the text: a CR that ends what was read so far
    // may yet be followed by its LF.
    std::string_view after = m_unread;
    const std::size_t size = TakeLine(after).content.size();
    if (!after.empty() || (m_atEnd && !m_unread.empty())) {
      // Formed from its two parts: a copy of the line's view as one piece stalled on the stores just made
      // (bench_segcode_gen).
      const char* const start = m_unread.data();
      m_unread = after;
      return std::string_view(start, size);
    }
    if (m_atEnd) return std::nullopt;
    ReadMore();
  }
}

void ListTextEntries::ReadAll() {
  m_buffer.clear();
  if (!ReadAllBytes(m_fd, m_buffer)) throw StorageError(m_readFailure + SystemReason(errno));
  m_atEnd = true;
  m_text = m_buffer;
  EndAtZero(0);
}

void ListTextEntries::ReadMore() {
  // The part not yet taken moves to the front. When it fills more than half the buffer the buffer doubles, so that
  // a long line is searched again only a few times.
  const std::size_t unread = m_unread.size();
  std::copy(m_unread.begin(), m_unread.end(), m_buffer.begin());
  if (unread > m_buffer.size() / 2) m_buffer.resize(m_buffer.size() * 2);
  const long got = ReadPiece(m_buffer.data() + unread, m_buffer.size() - unread);
  if (got == 0) m_atEnd = true;
  m_text = std::string_view(m_buffer).substr(0, unread + static_cast<std::size_t>(got));
  EndAtZero(unread);
}

long ListTextEntries::ReadPiece(char* into, std::size_t room) {
  const long got = ReadSomeBytes(m_fd, into, room);
  if (got < 0) throw StorageError(m_readFailure + SystemReason(errno));
  return got;
}

void ListTextEntries::EndAtZero(std::size_t from) {
  const std::size_t zero = m_text.find('\0', from);
  if (zero != std::string_view::npos) {
    m_text = m_text.substr(0, zero);
    m_atEnd = true;
  }
  m_unread = m_text;
}

}  // namespace segcode
