#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace segcode {

/// The size of the pieces in which long texts are read and written: few system calls for a long list, and a buffer
/// that stays in the cache.
inline constexpr std::size_t kTextPieceSize = std::size_t{64} * 1024;

/// One line of a text: its content and the bytes that ended it (CR LF, CR, LF, or none for a last line without a
/// break).
struct TextLine {
  std::string_view content;
  std::string_view end;
};

/// Cuts the first line off `text`, as the list files and the settings file split their lines: CR LF, a lone CR and
/// a lone LF each end one line. Every byte lands in exactly one line's content or end, so the lines joined give the
/// text back, and a break at the very end of the text leaves no empty line after it.
inline TextLine TakeLine(std::string_view& text);

/// Counts the lines that TakeLine cuts from a text that arrives in pieces, without cutting them.
class LineCounter {
 public:
  /// The next piece of the text.
  void Add(std::string_view piece);
  /// The lines of the pieces added so far, taken as the whole text.
  std::size_t Lines() const { return m_breaks + (m_open || m_endsInCr ? 1 : 0); }

 private:
  std::size_t m_breaks = 0;  // the line ends seen, but for a CR at the very end
  bool m_open = false;       // the text ends in a line without a break
  bool m_endsInCr = false;   // the last byte is a CR, whose LF may open the next piece
};

/// Where the first CR or LF of `text` is, or its size. Inline and eight bytes at a time, as the list walker looks at
/// every byte (bench_segcode_gen): a byte that equals the break gives a zero byte in `word ^ break`, and the lowest
/// flagged zero byte is always a true one.
inline std::size_t FirstBreak(std::string_view text) {
  std::size_t at = 0;
#if defined(__SSE2__)
  // Sixteen bytes at once where the processor has it: a list entry and its line end fit in one load.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; text.size() - at >= 16; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
  }
#endif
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

inline TextLine TakeLine(std::string_view& text) {
  // The first CR or LF ends the line; one search for either keeps a text of lone CRs linear.
  const std::size_t stop = FirstBreak(text);
  std::size_t next = stop;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  const TextLine line{{text.data(), stop}, {text.data() + stop, next - stop}};
  text.remove_prefix(next);
  return line;
}

}  // namespace segcode
