#include "show.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "core/cp1251.h"
#include "core/pattern_entry.h"
#include "core/port_bit_map.h"
#include "core/segment_state.h"

namespace segcode {
namespace {

// A figure is five rows of five columns and the point beside the last row; its label goes below it.
constexpr std::size_t kFigureWidth = 6;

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

}  // namespace

PatternDrawing::PatternDrawing(std::size_t width, bool utf8, std::function<void(std::string_view)> line)
    : m_perRow(std::max<std::size_t>(1, (width + kGap) / (kFigureWidth + kGap))),
      m_utf8(utf8),
      m_line(std::move(line)) {
  // Every row of a figure has four forms, and every code from 0 to 255 one label: all are made here once, each
  // after the gap that parts it from the figure before.
  const Strokes& strokes = utf8 ? kUtf8 : kAscii;
  const std::string gap(kGap, ' ');
  for (std::size_t row = 0; row < kRows; ++row) {
    for (std::size_t form = 0; form < 4; ++form) {
      m_figureRows[row][form] = MakePiece(gap + FigureRow(row, form & 1, form & 2, strokes));
    }
  }
  for (std::int32_t code = 0; code < 256; ++code) {
    m_labels[static_cast<std::size_t>(code)] = MakePiece(gap + Label(code, utf8));
  }
  for (std::string& row : m_rows) row.resize((m_perRow + 1) * kPieceRoom);
}

PatternDrawing::Piece PatternDrawing::MakePiece(std::string_view text) {
  if (text.size() > kPieceRoom) throw std::logic_error("a piece of the drawing is longer than its block");
  Piece piece;
  piece.size = text.copy(piece.bytes.data(), kPieceRoom);
  return piece;
}

void PatternDrawing::Put(std::size_t row, const Piece& piece, std::size_t skip) {
  std::string& room = m_rows[row];
  if (room.size() - m_used[row] < kPieceRoom) room.resize(m_used[row] + (m_perRow + 1) * kPieceRoom);
  std::memcpy(room.data() + m_used[row], piece.bytes.data() + skip, kPieceRoom);
  m_used[row] += piece.size - skip;
}

void PatternDrawing::Put(std::size_t row, std::string_view text) {
  std::string& room = m_rows[row];
  if (room.size() - m_used[row] < text.size()) room.resize(m_used[row] + text.size());
  text.copy(room.data() + m_used[row], text.size());
  m_used[row] += text.size();
}

void PatternDrawing::Add(std::string_view entry) {
  // The code first: an entry that does not convert leaves the row as it was.
  const std::int32_t code = ReadEntryCode(entry);
  const std::string_view digits = EntryDigits(entry);
  const auto lit = [digits](Segment segment) {
    const auto index = static_cast<std::size_t>(segment);
    return index < digits.size() && digits[index] == '1';
  };
  // The first figure of a row has no gap before it.
  const std::size_t skip = m_inRow == 0 ? kGap : 0;
  for (std::size_t row = 0; row < kRows; ++row) {
    const std::size_t form = (lit(kRowSegments[row][0]) ? 1 : 0) | (lit(kRowSegments[row][1]) ? 2 : 0);
    Put(row, m_figureRows[row][form], skip);
  }
  if (code >= 0 && code < 256) {
    Put(kRows, m_labels[static_cast<std::size_t>(code)], skip);
  } else {
    Put(kRows, std::string(kGap - skip, ' ') + Label(code, m_utf8));
  }
  if (++m_inRow == m_perRow) Deliver();
}

void PatternDrawing::Finish() {
  if (m_inRow > 0) Deliver();
}

void PatternDrawing::Deliver() {
  if (m_delivered) m_line({});
  for (std::size_t row = 0; row < m_rows.size(); ++row) {
    std::string_view text(m_rows[row].data(), m_used[row]);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    m_line(text);
    m_used[row] = 0;
  }
  m_inRow = 0;
  m_delivered = true;
}

}  // namespace segcode
