#include "pattern_list_file.h"

#include <cstring>

#include "safe_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace segcode {

namespace {

// The first CR or LF from `cursor` on, or `end`. Lines are short, so one wide compare usually finds it.
const char* FindLineBreak(const char* cursor, const char* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - cursor >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cursor));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
    if (mask != 0) return cursor + __builtin_ctz(static_cast<unsigned>(mask));
    cursor += 16;
  }
#endif
  while (cursor != end && *cursor != '\r' && *cursor != '\n') ++cursor;
  return cursor;
}

// Bits set in a compare mask. The builtin would become a library call on processors that the build may not assume
// a bit-count instruction for, and that call cost more than the scan itself.
unsigned CountBits(unsigned v) {
  v = v - ((v >> 1) & 0x55555555u);
  v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
  return (((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
}

// How many entries the text gives: one per CR, one per LF that no CR precedes, and one for text after the last
// break. Knowing it up front sizes the list exactly, with no regrowth and no spare room.
std::size_t CountEntries(std::string_view text) {
  std::size_t breaks = 0;
  bool afterCr = false;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
    const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
    const unsigned lfsAfterCr = ((crs << 1) | (afterCr ? 1u : 0u)) & lfs;
    breaks += CountBits(crs) + CountBits(lfs & ~lfsAfterCr);
    afterCr = (crs & 0x8000u) != 0;
  }
#endif
  for (; i < text.size(); ++i) {
    if (text[i] == '\r' || (text[i] == '\n' && !afterCr)) ++breaks;
    afterCr = text[i] == '\r';
  }
  const bool openLast = !text.empty() && text.back() != '\r' && text.back() != '\n';
  return breaks + (openLast ? 1 : 0);
}

}  // namespace

PatternList ParsePatternListText(std::string_view bytes) {
  if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()); nul != nullptr) {
    bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
  }
  PatternList list;
  list.reserve(CountEntries(bytes));
  const char* cursor = bytes.data();
  const char* const end = cursor + bytes.size();
  while (cursor != end) {
    const char* const stop = FindLineBreak(cursor, end);
    list.emplace_back(cursor, stop);
    cursor = stop;
    if (cursor != end && *cursor == '\r') ++cursor;
    if (cursor != end && *cursor == '\n') ++cursor;
  }
  return list;
}

std::string FormatPatternListText(const PatternList& list) {
  std::size_t size = 0;
  for (const PatternEntry& entry : list) size += entry.size() + 2;
  std::string text;
  text.reserve(size);
  for (const PatternEntry& entry : list) {
    text += entry;
    text += "\r\n";
  }
  return text;
}

PatternList ReadPatternListFile(const std::string& path) {
  return ParsePatternListText(ReadWholeFile(path));
}

void WritePatternListFile(const std::string& path, const PatternList& list) {
  // The text goes out in pieces of about this size, formed in one reused buffer that stays in the cache; a long
  // list is never held a second time as one text.
  constexpr std::size_t kPieceSize = 256 * 1024;
  std::string buffer(kPieceSize, '\0');
  auto next = list.begin();
  ReplaceFileContentsWith(path, [&buffer, &next, &list]() -> std::string_view {
    std::size_t used = 0;
    while (next != list.end()) {
      const std::size_t size = next->size();
      if (used + size + 2 > buffer.size()) {
        if (used > 0) break;
        buffer.resize(size + 2);  // one entry longer than a whole piece
      }
      char* const out = buffer.data() + used;
      std::memcpy(out, next->data(), size);
      out[size] = '\r';
      out[size + 1] = '\n';
      used += size + 2;
      ++next;
    }
    return {buffer.data(), used};
  });
}

}  // namespace segcode
