#include "text_io.h"

#include <unistd.h>

#include <cerrno>

#include "core/cp1251.h"
#include "storage/storage_error.h"

namespace segcode {
namespace {

// The output leaves in pieces of about this size: few system calls for a long text, and a buffer that stays in
// the cache.
constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

}  // namespace

std::string ReadStandardInput() {
  std::string bytes;
  if (!ReadAllBytes(STDIN_FILENO, bytes)) throw StorageError("Cannot read standard input. " + SystemReason(errno));
  return bytes;
}

void WriteToStandardError(std::string_view text) {
  [[maybe_unused]] const bool written = WriteAllBytes(STDERR_FILENO, text);
}

TextOutput::TextOutput(TextEncoding encoding, bool crlf, const std::optional<std::string>& path)
    : m_encoding(encoding), m_lineEnd(crlf ? "\r\n" : "\n") {
  if (path) m_file.emplace(*path);
  // A piece and the longest line that can end it: a line is a few hundred bytes unless a register name is long.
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
  if (m_file) {
    m_file->Write(m_buffer);
  } else if (!WriteAllBytes(STDOUT_FILENO, m_buffer)) {
    throw StorageError("Cannot write to standard output. " + SystemReason(errno));
  }
  m_buffer.clear();
}

void TextOutput::KeepWhatWasWritten() {
  if (!m_file) Deliver();
}

void TextOutput::Finish() {
  Deliver();
  if (m_file) m_file->Commit();
}

}  // namespace segcode
