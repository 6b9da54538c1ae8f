#include "text_lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace segcode {
namespace {

// Where the first CR or LF is, or the text's size. Eight bytes are judged at once (bench_segcode_gen): a byte that
// equals the break gives a zero byte in `word ^ break`, and the lowest flagged zero byte is always a true one.
std::size_t FirstBreak(std::string_view text) {
  std::size_t at = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    for (; text.size() - at >= sizeof(std::uint64_t); at += sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + at, sizeof word);
      const std::uint64_t cr = word ^ (kOnes * '\r');
      const std::uint64_t lf = word ^ (kOnes * '\n');
      const std::uint64_t found = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs;
      if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (at < text.size() && text[at] != '\r' && text[at] != '\n') ++at;
  return at;
}

}  // namespace

TextLine TakeLine(std::string_view& text) {
  // The first CR or LF ends the line; one search for either keeps a text of lone CRs linear.
  const std::size_t stop = FirstBreak(text);
  std::size_t next = stop;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  const TextLine line{text.substr(0, stop), text.substr(stop, next - stop)};
  text.remove_prefix(next);
  return line;
}

void LineCounter::Add(std::string_view piece) {
  if (piece.empty()) return;
  // Every LF ends a line, and every CR that no LF follows: one loop without branches that the compiler widens
  // (bench_segcode_gen, array).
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
