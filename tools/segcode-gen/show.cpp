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

// The two segments that decide each row: a bar and the point, or the left and the right side.
constexpr std::array<std::array<Segment, 2>, 5> kRowSegments = {{
    {Segment::a, Segment::a},
    {Segment::f, Segment::b},
    {Segment::g, Segment::g},
    {Segment::e, Segment::c},
    {Segment::d, Segment::h},
}};

// One row of a figure, kFigureWidth columns wide: five for the figure, the sixth holding the point on the last row
// and blank on the others. `first` and `second` are the row's two segments.
std::string FigureRow(std::size_t row, bool first, bool second, const Strokes& strokes) {
  std::string out;
  if (row % 2 == 0) {
    out += ' ';
    out += first ? strokes.bar : "   ";
    out += ' ';
    out += row == 4 && second ? strokes.point : " ";
  } else {
    out += first ? strokes.side : " ";
    out += "   ";
    out += second ? strokes.side : " ";
    out += ' ';
  }
  return out;
}

// The code, and the character when the terminal can show it: no control characters (the code page's 0x98 is
// U+0098, one of them) and no soft hyphen, which terminals may draw with no width; padded to the figure's width.
std::string Label(std::int32_t code, bool utf8) {
  std::string label;
  AppendDecimal(label, code);
  std::size_t columns = label.size();
  const std::optional<char> character = CharacterComment(code);
  if (character) {
    const char32_t codePoint = Cp1251ToCodePoint(static_cast<unsigned char>(*character));
    if (codePoint != 0x7F && (codePoint < 0x80 || codePoint >= 0xA0) && codePoint != 0xAD) {
      label += ' ';
      if (utf8) {
        AppendCp1251AsUtf8(label, std::string_view(&*character, 1));
      } else {
        label += *character;
      }
      columns += 2;
    }
  }
  label.append(kFigureWidth - std::min(columns, kFigureWidth), ' ');
  return label;
}

void TrimEnd(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

PatternDrawing::PatternDrawing(std::size_t width, bool utf8, std::function<void(std::string_view)> line)
    : m_perRow(std::max<std::size_t>(1, (width + kGap) / (kFigureWidth + kGap))),
      m_utf8(utf8),
      m_line(std::move(line)) {
  // Every row of a figure has four forms, and every code from 0 to 255 one label: all are made here once.
  const Strokes& strokes = utf8 ? kUtf8 : kAscii;
  for (std::size_t row = 0; row < kRows; ++row) {
    for (std::size_t form = 0; form < 4; ++form) m_figureRows[row][form] = FigureRow(row, form & 1, form & 2, strokes);
  }
  for (std::int32_t code = 0; code < 256; ++code) m_labels[static_cast<std::size_t>(code)] = Label(code, utf8);
}

void PatternDrawing::Add(std::string_view entry) {
  // The code first: an entry that does not convert leaves the row as it was.
  const std::int32_t code = ReadEntryCode(entry);
  const std::string_view digits = EntryDigits(entry);
  const auto lit = [digits](Segment segment) {
    const auto index = static_cast<std::size_t>(segment);
    return index < digits.size() && digits[index] == '1';
  };
  const std::size_t gap = m_inRow == 0 ? 0 : kGap;
  for (std::size_t row = 0; row < kRows; ++row) {
    const std::size_t form = (lit(kRowSegments[row][0]) ? 1 : 0) | (lit(kRowSegments[row][1]) ? 2 : 0);
    m_rows[row].append(gap, ' ').append(m_figureRows[row][form]);
  }
  std::string& label = m_rows[kRows];
  label.append(gap, ' ');
  if (code >= 0 && code < 256) {
    label += m_labels[static_cast<std::size_t>(code)];
  } else {
    label += Label(code, m_utf8);
  }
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
