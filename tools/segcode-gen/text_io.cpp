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
  // Each byte becomes at most three.
  if (m_encoding == TextEncoding::Utf8) m_converted.reserve(kTextPieceSize * 2 * 3);
}

void TextOutput::Line(std::string_view line) {
  m_text += line;
  End();
}

void TextOutput::RawLine(std::string_view line) {
  // What was formed before must be converted before this line joins it, unconverted.
  Convert();
  std::string& output = m_encoding == TextEncoding::Utf8 ? m_converted : m_text;
  output.append(line).append(m_lineEnd);
  if (output.size() >= kTextPieceSize) Deliver();
}

void TextOutput::End() {
  m_text += m_lineEnd;
  if (m_text.size() >= kTextPieceSize) Deliver();
}

void TextOutput::Convert() {
  if (m_encoding != TextEncoding::Utf8) return;
  // A whole piece at a time: its ASCII runs go over whole, across line ends.
  AppendCp1251AsUtf8(m_converted, m_text);
  m_text.clear();
}

void TextOutput::Deliver() {
  Convert();
  const std::string& output = m_encoding == TextEncoding::Utf8 ? m_converted : m_text;
  if (m_file) {
    m_file->Write(output);
  } else {
    WriteToStandardOutput(output);
  }
  m_text.clear();
  m_converted.clear();
}

void TextOutput::KeepWhatWasWritten() {
  if (!m_file) Deliver();
}

void TextOutput::Finish() {
  Deliver();
  if (m_file) m_file->Commit();
}

}  // namespace segcode
