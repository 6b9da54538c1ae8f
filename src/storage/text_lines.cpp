#include "text_lines.h"

#include <algorithm>

namespace segcode {

TextLine TakeLine(std::string_view& text) {
  // Only the first break counts: a search for LF alone would scan the whole rest of a text that breaks its lines
  // with lone CRs, once for every line.
  const std::size_t stop = std::min(text.find_first_of("\r\n"), text.size());
  std::size_t next = stop;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  const TextLine line{text.substr(0, stop), text.substr(stop, next - stop)};
  text.remove_prefix(next);
  return line;
}

}  // namespace segcode
