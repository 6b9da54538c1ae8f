/*
 * Escapes control characters so that quoted text stays on one line, and gathers report lines in a
 * buffer that goes to standard error in pieces. Callers append to the buffer, End closes the line
 * and writes a full piece out, and the destructor writes what is left.
 */
#include "messages.h"

#include <unistd.h>

#include <algorithm>

#include "storage/safe_file.h"

namespace segcode {
namespace {

constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

bool IsControl(char c) {
  // Tested as unsigned: where char is signed, a byte from 0x80 up is negative and would count as
  // below 0x20, so Cyrillic text would turn into escapes.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string line;
  AppendOneLine(line, text);
  return line;
}

void AppendOneLine(std::string& out, std::string_view text) {
  for (;;) {
    // Runs without a control character go over whole: most messages have none.
    const auto control = std::find_if(text.begin(), text.end(), IsControl);
    out.append(text.begin(), control);
    if (control == text.end()) return;
    const char c = *control;
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
    text.remove_prefix(static_cast<std::size_t>(control - text.begin()) + 1);
  }
}

ErrorReport::ErrorReport() {
  // Twice the flush size leaves room for the line that crosses the limit, mostly without growing
  // the buffer.
  m_text.reserve(kPieceSize * 2);
}

ErrorReport::~ErrorReport() {
  Flush();
}

void ErrorReport::End() {
  m_text += '\n';
  m_any = true;
  if (m_text.size() >= kPieceSize) Flush();
}

void ErrorReport::Flush() {
  [[maybe_unused]] const bool written = WriteAllBytes(STDERR_FILENO, m_text);
  m_text.clear();
}

}  // namespace segcode
