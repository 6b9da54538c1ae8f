#include "messages.h"

#include <unistd.h>

#include "storage/safe_file.h"

namespace segcode {
namespace {

constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

}  // namespace

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      line += c;
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\t') {
      line += "\\t";
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      line += "\\x";
      line += kHex[byte >> 4];
      line += kHex[byte & 0xF];
    }
  }
  return line;
}

ErrorReport::ErrorReport() {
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
