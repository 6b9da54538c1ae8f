#include "text_lines.h"

namespace segcode {

void LineCounter::Add(std::string_view piece) {
  if (piece.empty()) return;
  // Every LF ends a line, and every CR that no LF follows; without branches, so it widens (bench_segcode_gen).
  const char* const bytes = piece.data();
  const std::size_t last = piece.size() - 1;
  std::size_t breaks = m_endsInCr && bytes[0] != '\n' ? 1 : 0;
  for (std::size_t at = 0; at < last; ++at) {
    breaks += static_cast<std::size_t>((bytes[at] == '\n') | ((bytes[at] == '\r') & (bytes[at + 1] != '\n')));
  }
  breaks += static_cast<std::size_t>(bytes[last] == '\n');
  m_breaks += breaks;
  m_endsInCr = bytes[last] == '\r';
  m_open = !m_endsInCr && bytes[last] != '\n';
}

}  // namespace segcode
