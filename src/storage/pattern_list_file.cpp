#include "pattern_list_file.h"

#include <optional>

#include "list_text_entries.h"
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
  ListTextEntries entries(bytes);
  PatternList list;
  // Sized at once: a list that grew instead would move every entry several times.
  list.reserve(entries.Count());
  while (const std::optional<std::string_view> entry = entries.Next()) list.emplace_back(*entry);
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
  // The text goes out in pieces from one reused buffer, so a long list is never held a second time whole.
  FileReplacement file(path);
  std::string piece;
  piece.reserve(kTextPieceSize);
  for (const PatternEntry& entry : list) {
    AppendListLine(piece, entry);
    if (piece.size() >= kTextPieceSize) {
      file.Write(piece);
      piece.clear();
    }
  }
  file.Write(piece);
  file.Commit();
}

}  // namespace segcode
