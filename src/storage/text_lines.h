#pragma once

#include <cstddef>
#include <string_view>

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
TextLine TakeLine(std::string_view& text);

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

}  // namespace segcode
