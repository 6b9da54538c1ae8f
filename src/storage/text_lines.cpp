#include "text_lines.h"

#include <algorithm>

namespace segcode {

TextLine TakeLine(std::string_view& text) {
  // The first CR or LF ends the line; one search for either keeps a text of lone CRs linear (bench_segcode_gen).
  const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
  const auto stop = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), isBreak) - text.begin());
  std::size_t next = stop;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  const TextLine line{text.substr(0, stop), text.substr(stop, next - stop)};
  text.remove_prefix(next);
  return line;
}

void LineCounter::Add(std::string_view piece) {
  if (piece.empty()) return;
  // Every CR and every LF ends a line, except the LF of a CR LF: a loop without branches that the compiler widens,
  // where cutting the lines was a fifth of the array's run (bench_segcode_gen).
  std::size_t breaks = 0;
  std::size_t pairs = m_endsInCr && piece.front() == '\n' ? 1 : 0;
  for (std::size_t at = 0; at < piece.size(); ++at) {
    breaks += static_cast<std::size_t>(piece[at] == '\r') + static_cast<std::size_t>(piece[at] == '\n');
  }
  for (std::size_t at = 1; at < piece.size(); ++at) {
    pairs += static_cast<std::size_t>(piece[at - 1] == '\r') & static_cast<std::size_t>(piece[at] == '\n');
  }
  m_breaks += breaks - pairs;
  m_endsInCr = piece.back() == '\r';
  m_open = !m_endsInCr && piece.back() != '\n';
}

}  // namespace segcode
