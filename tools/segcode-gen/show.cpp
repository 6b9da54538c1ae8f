#include "show.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/cp1251.h"
#include "core/port_bit_map.h"

namespace segcode {
namespace {

// A figure is five rows of five columns and the point beside the last row; its label goes below it.
constexpr std::size_t kFigureWidth = 6;
constexpr std::size_t kGap = 2;
constexpr std::size_t kRows = 5;

// The strokes of one style: horizontal bar (three columns), vertical bar, point.
struct Strokes {
  std::string_view bar;
  std::string_view side;
  std::string_view point;
};

constexpr Strokes kAscii{"---", "|", "."};
constexpr Strokes kUtf8{"\xE2\x94\x81\xE2\x94\x81\xE2\x94\x81", "\xE2\x94\x83", "\xE2\x97\x8F"};  // ━━━ ┃ ●

// One row of a figure, kFigureWidth columns wide.
std::string FigureRow(const SegmentState& state, std::size_t row, const Strokes& strokes) {
  const auto lit = [&state](Segment segment) { return state.IsLit(segment); };
  // Five columns for the figure; the sixth holds the point on the last row and is blank on the others.
  const auto bar = [&strokes](bool on, std::string_view sixth) {
    return std::string(" ") + std::string(on ? strokes.bar : "   ") + " " + std::string(sixth);
  };
  const auto sides = [&strokes](bool left, bool right) {
    return std::string(left ? strokes.side : " ") + "   " + std::string(right ? strokes.side : " ") + " ";
  };
  switch (row) {
    case 0:
      return bar(lit(Segment::a), " ");
    case 1:
      return sides(lit(Segment::f), lit(Segment::b));
    case 2:
      return bar(lit(Segment::g), " ");
    case 3:
      return sides(lit(Segment::e), lit(Segment::c));
    default:
      return bar(lit(Segment::d), lit(Segment::h) ? strokes.point : " ");
  }
}

// The code, and the character when the terminal can show it: no control characters (the code page's 0x98 is
// U+0098, one of them) and no soft hyphen, which terminals may draw with no width.
std::string Label(std::int32_t code, bool utf8, std::size_t& columns) {
  std::string label = std::to_string(code);
  columns = label.size();
  const std::optional<char> character = CharacterComment(code);
  if (!character) return label;
  const char32_t codePoint = Cp1251ToCodePoint(static_cast<unsigned char>(*character));
  if (codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0) || codePoint == 0xAD) return label;
  label += ' ';
  if (utf8) {
    AppendCp1251AsUtf8(label, std::string_view(&*character, 1));
  } else {
    label += *character;
  }
  columns += 2;
  return label;
}

void TrimEnd(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

std::vector<std::string> DrawPatterns(const PatternList& list, std::size_t width, bool utf8) {
  const Strokes& strokes = utf8 ? kUtf8 : kAscii;
  const std::size_t perRow = std::max<std::size_t>(1, (width + kGap) / (kFigureWidth + kGap));
  std::vector<std::string> lines;
  for (std::size_t first = 0; first < list.size(); first += perRow) {
    if (first > 0) lines.emplace_back();
    std::array<std::string, kRows + 1> rows;
    for (std::size_t index = first; index < std::min(list.size(), first + perRow); ++index) {
      const std::optional<RecalledPattern> pattern = RecallPatternEntry(list[index], SegmentState{});
      const std::string gap(index == first ? 0 : kGap, ' ');
      for (std::size_t row = 0; row < kRows; ++row) rows[row] += gap + FigureRow(pattern->state, row, strokes);
      std::size_t columns = 0;
      rows[kRows] += gap + Label(pattern->code, utf8, columns);
      rows[kRows] += std::string(kFigureWidth - std::min(columns, kFigureWidth), ' ');
    }
    for (std::string& row : rows) {
      TrimEnd(row);
      lines.push_back(std::move(row));
    }
  }
  return lines;
}

}  // namespace segcode
