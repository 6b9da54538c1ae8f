#include "text_lines.h"

#include <cstring>

namespace segcode {

TextLine TakeLine(std::string_view& text) {
  // An LF ends most lines; a CR can only end the line before that LF.
  const void* const lf = std::memchr(text.data(), '\n', text.size());
  std::size_t stop = lf == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
  if (const void* const cr = std::memchr(text.data(), '\r', stop)) {
    stop = static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
  }
  std::size_t next = stop;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  const TextLine line{text.substr(0, stop), text.substr(stop, next - stop)};
  text.remove_prefix(next);
  return line;
}

}  // namespace segcode
