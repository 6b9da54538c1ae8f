#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace segcode {

/// The list's patterns drawn as small seven-segment figures with their point, each labelled below with its code
/// and (when it has a printable one) its character, as many side by side as `width` columns hold. The lines are in
/// UTF-8 (box-drawing strokes) or, with `utf8` false, in ASCII with the label characters as Windows-1251 bytes.
/// A segment is lit where the entry's digit is "1", as the window shows a recalled entry.
///
/// The entries come one at a time, and each row of figures leaves as soon as it is full, so that only one row is
/// ever held, whatever the list's length.
class PatternDrawing final {
 public:
  /// `line` takes each line of the drawing, without its line end.
  PatternDrawing(std::size_t width, bool utf8, std::function<void(std::string_view)> line);

  /// Draws the next entry. Throws ConversionError for an entry whose code does not convert; the rows before it
  /// have left, the row it would have joined has not.
  void Add(std::string_view entry);
  /// Gives the last row, when it is not full.
  void Finish();

 private:
  static constexpr std::size_t kRows = 5;
  static constexpr std::size_t kGap = 2;  // the columns between two figures
  // A figure's row or its label after the gap before it: at most 16 bytes ("  " and " ━━━ ●"), kept in a block of
  // a fixed size, so that it goes into its row as one copy of that size, from the gap or from after it
  // (bench_segcode_gen). A row keeps room for one such copy past what it holds.
  static constexpr std::size_t kPieceRoom = 24;
  struct Piece {
    std::array<char, kPieceRoom + kGap> bytes{};  // and room for a copy from after the gap
    std::size_t size = 0;
  };

  static Piece MakePiece(std::string_view text);
  void Put(std::size_t row, const Piece& piece, std::size_t skip);
  void Put(std::size_t row, std::string_view text);
  void Deliver();

  std::size_t m_perRow;
  bool m_utf8;
  std::function<void(std::string_view)> m_line;
  std::array<std::array<Piece, 4>, kRows> m_figureRows;  // each row of a figure, by its two segments
  std::array<Piece, 256> m_labels;                       // the labels of the codes 0 to 255, padded
  // The figures' five rows and their labels, each in room for a full row and one piece more, and what they hold.
  std::array<std::string, kRows + 1> m_rows;
  std::array<std::size_t, kRows + 1> m_used{};
  std::size_t m_inRow = 0;   // figures in the row being drawn
  bool m_delivered = false;  // a row has left, so the next one starts after a blank line
};

}  // namespace segcode
