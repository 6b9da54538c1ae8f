#include "text_lines.h"

#include <algorithm>
#include <cstring>

namespace segcode {

namespace {

// Where the first CR or LF of `text` stands, or its size. The search goes a short stretch at a time: one search for
// LF over the whole rest would cross every line of a text that breaks its lines with lone CRs, once per line.
std::size_t FirstBreak(std::string_view text) {
  constexpr std::size_t kStretch = 256;
  for (std::size_t from = 0; from < text.size(); from += kStretch) {
    const char* const start = text.data() + from;
    const std::size_t length = std::min(kStretch, text.size() - from);
    const void* const lf = std::memchr(start, '\n', length);
    const std::size_t beforeLf =
        lf == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    if (const void* const cr = std::memchr(start, '\r', beforeLf)) {
      return from + static_cast<std::size_t>(static_cast<const char*>(cr) - start);
    }
    if (lf != nullptr) {
      return from + beforeLf;
    }
  }
  return text.size();
}

}  // namespace

TextLine TakeLine(std::string_view& text) {
  const std::size_t stop = FirstBreak(text);
  std::size_t next = stop;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  const TextLine line{text.substr(0, stop), text.substr(stop, next - stop)};
  text.remove_prefix(next);
  return line;
}

}  // namespace segcode
