#include "text_io.h"

#include <unistd.h>

#include <cerrno>

#include "core/cp1251.h"
#include "storage/safe_file.h"
#include "storage/storage_error.h"

namespace segcode {
namespace {

// The output leaves in pieces of about this size, so a long list costs few writes and the buffer stays in cache.
constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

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
    : m_encoding(encoding), m_lineEnd(crlf ? "\r\n" : "\n"), m_path(std::move(path)) {
  m_buffer.reserve(kPieceSize * 2);
}

void TextOutput::Line(std::string_view line) {
  if (m_encoding == TextEncoding::Utf8) {
    AppendCp1251AsUtf8(m_buffer, line);
  } else {
    m_buffer += line;
  }
  EndLine();
}

void TextOutput::RawLine(std::string_view line) {
  m_buffer += line;
  EndLine();
}

void TextOutput::EndLine() {
  m_buffer += m_lineEnd;
  if (m_buffer.size() >= kPieceSize) Deliver();
}

void TextOutput::Deliver() {
  if (m_path) {
    m_fileText += m_buffer;
  } else if (!WriteAll(STDOUT_FILENO, m_buffer)) {
    throw StorageError("Cannot write to standard output. " + SystemReason(errno));
  }
  m_buffer.clear();
}

void TextOutput::KeepWhatWasWritten() {
  if (!m_path) Deliver();
}

void TextOutput::Finish() {
  Deliver();
  if (m_path) ReplaceFileContents(*m_path, m_fileText);
}

}  // namespace segcode
