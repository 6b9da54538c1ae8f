#include "text_io.h"

#include <unistd.h>

#include <cerrno>

#include "core/cp1251.h"
#include "storage/storage_error.h"
#include "storage/text_lines.h"

namespace segcode {

std::string ReadStandardInput() {
  std::string bytes;
  if (!ReadAllBytes(STDIN_FILENO, bytes)) throw StorageError(std::string(kStandardInputFailure) + SystemReason(errno));
  return bytes;
}

void WriteToStandardOutput(std::string_view text) {
  if (!WriteAllBytes(STDOUT_FILENO, text)) {
    throw StorageError("Cannot write to standard output. " + SystemReason(errno));
  }
}

void WriteToStandardError(std::string_view text) {
  [[maybe_unused]] const bool written = WriteAllBytes(STDERR_FILENO, text);
}

TextOutput::TextOutput(TextEncoding encoding, bool crlf, const std::optional<std::string>& path)
    : m_encoding(encoding), m_lineEnd(crlf ? "\r\n" : "\n") {
  if (path) m_file.emplace(*path);
  // A piece and the longest line that can end it: a line is a few hundred bytes unless a register name is long.
  m_text.reserve(kTextPieceSize * 2);
}

void TextOutput::Line(std::string_view line) {
  Begin().append(line);
  End();
}

void TextOutput::RawLine(std::string_view line) {
  m_text.append(line).append(m_lineEnd);
  if (m_text.size() >= kTextPieceSize) Deliver();
}

void TextOutput::End() {
  // Each line is converted where it was formed, so the text is not copied again (bench_segcode_gen).
  if (m_encoding == TextEncoding::Utf8) ConvertCp1251ToUtf8(m_text, m_lineStart);
  if (m_lineEnd.size() == 1) {
    m_text.push_back(m_lineEnd.front());
  } else {
    m_text.append(m_lineEnd);
  }
  if (m_text.size() >= kTextPieceSize) Deliver();
}

void TextOutput::Deliver() {
  if (m_file) {
    m_file->Write(m_text);
  } else {
    WriteToStandardOutput(m_text);
  }
  m_text.clear();
}

void TextOutput::KeepWhatWasWritten() {
  if (!m_file) Deliver();
}

void TextOutput::Finish() {
  Deliver();
  if (m_file) m_file->Commit();
}

}  // namespace segcode
