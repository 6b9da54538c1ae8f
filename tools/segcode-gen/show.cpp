#include "show.h"

#include <algorithm>
#include <optional>

#include "core/cp1251.h"
#include "core/pattern_entry.h"
#include "core/port_bit_map.h"
#include "core/segment_state.h"

namespace segcode {
namespace {

// A figure is five rows of five columns and the point beside the last row; its label goes below it.
constexpr std::size_t kFigureWidth = 6;
constexpr std::size_t kGap = 2;

// The strokes of one style: horizontal bar (three columns), vertical bar, point.
struct Strokes {
  std::string_view bar;
  std::string_view side;
  std::string_view point;
};

constexpr Strokes kAscii{"---", "|", "."};
constexpr Strokes kUtf8{"\xE2\x94\x81\xE2\x94\x81\xE2\x94\x81", "\xE2\x94\x83", "\xE2\x97\x8F"};  // ━━━ ┃ ●

// Appends one row of a figure, kFigureWidth columns wide: five for the figure, the sixth holding the point on the
// last row and blank on the others.
void AppendFigureRow(std::string& out, std::string_view digits, std::size_t row, const Strokes& strokes) {
  const auto lit = [digits](Segment segment) {
    const auto index = static_cast<std::size_t>(segment);
    return index < digits.size() && digits[index] == '1';
  };
  const auto bar = [&](bool on, bool point) {
    out += ' ';
    out += on ? strokes.bar : "   ";
    out += ' ';
    out += point ? strokes.point : " ";
  };
  const auto sides = [&](bool left, bool right) {
    out += left ? strokes.side : " ";
    out += "   ";
    out += right ? strokes.side : " ";
    out += ' ';
  };
  switch (row) {
    case 0:
      return bar(lit(Segment::a), false);
    case 1:
      return sides(lit(Segment::f), lit(Segment::b));
    case 2:
      return bar(lit(Segment::g), false);
    case 3:
      return sides(lit(Segment::e), lit(Segment::c));
    default:
      return bar(lit(Segment::d), lit(Segment::h));
  }
}

// Appends the code, and the character when the terminal can show it: no control characters (the code page's 0x98
// is U+0098, one of them) and no soft hyphen, which terminals may draw with no width. Gives the columns it takes.
std::size_t AppendLabel(std::string& out, std::int32_t code, bool utf8) {
  const std::size_t before = out.size();
  AppendDecimal(out, code, 1);
  std::size_t columns = out.size() - before;
  const std::optional<char> character = CharacterComment(code);
  if (!character) return columns;
  const char32_t codePoint = Cp1251ToCodePoint(static_cast<unsigned char>(*character));
  if (codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0) || codePoint == 0xAD) return columns;
  out += ' ';
  if (utf8) {
    AppendCp1251AsUtf8(out, std::string_view(&*character, 1));
  } else {
    out += *character;
  }
  return columns + 2;
}

void TrimEnd(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

PatternDrawing::PatternDrawing(std::size_t width, bool utf8, std::function<void(std::string_view)> line)
    : m_perRow(std::max<std::size_t>(1, (width + kGap) / (kFigureWidth + kGap))),
      m_utf8(utf8),
      m_line(std::move(line)) {}

void PatternDrawing::Add(std::string_view entry) {
  // The code first: an entry that does not convert leaves the row as it was.
  const std::int32_t code = ReadEntryCode(entry);
  const std::string_view digits = EntryDigits(entry);
  const Strokes& strokes = m_utf8 ? kUtf8 : kAscii;
  const std::size_t gap = m_inRow == 0 ? 0 : kGap;
  for (std::size_t row = 0; row < kRows; ++row) {
    m_rows[row].append(gap, ' ');
    AppendFigureRow(m_rows[row], digits, row, strokes);
  }
  std::string& label = m_rows[kRows];
  label.append(gap, ' ');
  const std::size_t columns = AppendLabel(label, code, m_utf8);
  label.append(kFigureWidth - std::min(columns, kFigureWidth), ' ');
  if (++m_inRow == m_perRow) Deliver();
}

void PatternDrawing::Finish() {
  if (m_inRow > 0) Deliver();
}

void PatternDrawing::Deliver() {
  if (m_delivered) m_line({});
  for (std::string& row : m_rows) {
    TrimEnd(row);
    m_line(row);
    row.clear();
  }
  m_inRow = 0;
  m_delivered = true;
}

}  // namespace segcode
