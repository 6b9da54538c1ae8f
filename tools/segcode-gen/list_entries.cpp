#include "list_entries.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "storage/safe_file.h"
#include "storage/storage_error.h"
#include "storage/text_lines.h"

namespace segcode {
namespace {

// The size of a piece: few system calls for a long list, and a buffer that stays in the cache.
constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

}  // namespace

ListTextEntries::ListTextEntries(int fd, std::string readFailure, bool whole)
    : m_fd(fd), m_readFailure(std::move(readFailure)), m_whole(whole) {
  if (whole) {
    if (!ReadAllBytes(m_fd, m_buffer)) throw StorageError(m_readFailure + SystemReason(errno));
    m_filled = m_buffer.size();
    m_atEnd = true;
    EndAtZero(0);
    return;
  }
  m_buffer.resize(kPieceSize);
}

std::size_t ListTextEntries::Count() const {
  if (!m_whole) throw std::logic_error("ListTextEntries::Count needs the whole text");
  std::size_t count = 0;
  for (std::string_view rest = std::string_view(m_buffer).substr(0, m_filled); !rest.empty(); TakeLine(rest)) ++count;
  return count;
}

std::optional<std::string_view> ListTextEntries::Next() {
  for (;;) {
    // A line is whole once a byte follows its end, or at the end of the text: a CR that ends what was read so far
    // may yet be followed by its LF.
    std::string_view after = m_unread;
    const TextLine line = TakeLine(after);
    if (!after.empty() || (m_atEnd && !m_unread.empty())) {
      m_unread = after;
      return line.content;
    }
    if (m_atEnd) return std::nullopt;
    ReadMore();
  }
}

void ListTextEntries::ReadMore() {
  // The part not yet taken moves to the front. When it fills more than half the buffer the buffer doubles, so that
  // a long line is searched again only a few times.
  const std::size_t unread = m_unread.size();
  std::copy(m_unread.begin(), m_unread.end(), m_buffer.begin());
  m_filled = unread;
  if (unread > m_buffer.size() / 2) m_buffer.resize(m_buffer.size() * 2);
  const long got = ReadSomeBytes(m_fd, m_buffer.data() + m_filled, m_buffer.size() - m_filled);
  if (got < 0) throw StorageError(m_readFailure + SystemReason(errno));
  const std::size_t from = m_filled;
  m_filled += static_cast<std::size_t>(got);
  if (got == 0) m_atEnd = true;
  EndAtZero(from);
}

void ListTextEntries::EndAtZero(std::size_t from) {
  // As ParsePatternListText reads a list file: the text ends before a byte 0.
  const std::size_t zero = std::string_view(m_buffer).substr(0, m_filled).find('\0', from);
  if (zero != std::string_view::npos) {
    m_filled = zero;
    m_atEnd = true;
  }
  m_unread = std::string_view(m_buffer).substr(0, m_filled);
}

}  // namespace segcode
