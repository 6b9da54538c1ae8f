#include "pattern_list_file.h"

#include <algorithm>

#include "safe_file.h"
#include "text_lines.h"

namespace segcode {

namespace {

// The one line rule of the list files: every entry, the last one too, followed by CR LF.
void AppendListLine(std::string& text, std::string_view entry) {
  text.append(entry).append("\r\n");
}

}  // namespace

PatternList ParsePatternListText(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  PatternList list;
  // Sized at once for the lines this system writes, which end in CR LF; a list that grew instead would move
  // every entry several times.
  list.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  while (!bytes.empty()) list.emplace_back(TakeLine(bytes).content);
  return list;
}

std::string FormatPatternListText(const PatternList& list) {
  std::string text;
  for (const PatternEntry& entry : list) AppendListLine(text, entry);
  return text;
}

PatternList ReadPatternListFile(const std::string& path) {
  return ParsePatternListText(ReadWholeFile(path));
}

void WritePatternListFile(const std::string& path, const PatternList& list) {
  // The text goes out in pieces of about this size from one reused buffer, so a long list is never held a second
  // time whole.
  constexpr std::size_t kPieceSize = 256 * 1024;
  FileReplacement file(path);
  std::string piece;
  piece.reserve(kPieceSize);
  for (const PatternEntry& entry : list) {
    AppendListLine(piece, entry);
    if (piece.size() >= kPieceSize) {
      file.Write(piece);
      piece.clear();
    }
  }
  file.Write(piece);
  file.Commit();
}

}  // namespace segcode
