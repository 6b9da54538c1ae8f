#include "text_io.h"

#include <unistd.h>

#include <cerrno>

#include "core/cp1251.h"
#include "storage/safe_file.h"
#include "storage/storage_error.h"

namespace segcode {
namespace {

// Standard output receives the text in pieces of about this size, so a long list costs few writes.
constexpr std::size_t kFlushSize = std::size_t{64} * 1024;

// Reads until the end; false (with errno set) on a read error.
bool ReadAll(int fd, std::string& bytes) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count == 0) return true;
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace

std::string ReadStandardInput() {
  std::string bytes;
  if (!ReadAll(STDIN_FILENO, bytes)) throw StorageError("Cannot read standard input. " + SystemReason(errno));
  return bytes;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

TextOutput::TextOutput(TextEncoding encoding, bool crlf, std::optional<std::string> path)
    : m_encoding(encoding), m_lineEnd(crlf ? "\r\n" : "\n"), m_path(std::move(path)) {}

void TextOutput::Line(std::string_view line) {
  if (m_encoding == TextEncoding::Utf8) {
    m_pending += Cp1251ToUtf8(line);
  } else {
    m_pending += line;
  }
  m_pending += m_lineEnd;
  if (!m_path && m_pending.size() >= kFlushSize) FlushStandardOutput();
}

void TextOutput::FlushStandardOutput() {
  if (m_path) return;
  if (!WriteAll(STDOUT_FILENO, m_pending))
    throw StorageError("Cannot write to standard output. " + SystemReason(errno));
  m_pending.clear();
}

void TextOutput::Finish() {
  if (m_path) {
    ReplaceFileContents(*m_path, m_pending);
    m_pending.clear();
  } else {
    FlushStandardOutput();
  }
}

}  // namespace segcode
