#pragma once

#include <string_view>

namespace segcode {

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

}  // namespace segcode
