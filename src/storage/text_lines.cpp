#include "text_lines.h"

#include <algorithm>

namespace segcode {

TextLine TakeLine(std::string_view& text) {
  // The first CR or LF ends the line. One search for either stops there, so a text of lone CRs is read in linear
  // time; on list lines, a dozen bytes long, this plain search takes about half the time of a memchr for the LF and
  // another for a CR before it (bench_segcode_gen, where the split was a third of the run).
  const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
  const auto stop = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), isBreak) - text.begin());
  std::size_t next = stop;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  const TextLine line{text.substr(0, stop), text.substr(stop, next - stop)};
  text.remove_prefix(next);
  return line;
}

}  // namespace segcode
