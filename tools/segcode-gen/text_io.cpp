#include "text_io.h"

#include <unistd.h>

#include <cerrno>

#include "core/cp1251.h"
#include "storage/storage_error.h"
#include "storage/text_lines.h"

namespace segcode {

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
  if (m_encoding == TextEncoding::Cp1251) {
    m_text.append(line).append(m_lineEnd);
    if (m_text.size() >= kTextPieceSize) Deliver();
    return;
  }
  // After the lines before it, which are converted first.
  Encode();
  const std::size_t size = line.size() + m_lineEnd.size();
  if (m_encoded.size() - m_encodedSize < size) m_encoded.resize(m_encodedSize + size);
  line.copy(m_encoded.data() + m_encodedSize, line.size());
  m_lineEnd.copy(m_encoded.data() + m_encodedSize + line.size(), m_lineEnd.size());
  m_encodedSize += size;
  if (m_encodedSize >= kTextPieceSize) Deliver();
}

void TextOutput::End() {
  // The lines are converted a piece at a time as they leave: a line converted where it was just formed was read
  // back before its bytes had settled (bench_segcode_gen).
  if (m_lineEnd.size() == 1) {
    m_text.push_back(m_lineEnd.front());
  } else {
    m_text.append(m_lineEnd);
  }
  if (m_text.size() >= kTextPieceSize) Deliver();
}

void TextOutput::Encode() {
  if (m_text.empty()) return;
  const std::size_t room = m_encodedSize + kUtf8BytesPerCp1251Byte * m_text.size();
  if (m_encoded.size() < room) m_encoded.resize(room);
  m_encodedSize += EncodeCp1251AsUtf8(m_text, m_encoded.data() + m_encodedSize);
  m_text.clear();
}

void TextOutput::Deliver() {
  std::string_view text = m_text;
  if (m_encoding == TextEncoding::Utf8) {
    Encode();
    text = std::string_view(m_encoded).substr(0, m_encodedSize);
    m_encodedSize = 0;
  }
  if (m_file) {
    m_file->Write(text);
  } else {
    WriteToStandardOutput(text);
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
