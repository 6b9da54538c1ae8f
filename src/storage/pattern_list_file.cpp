#include "pattern_list_file.h"

#include <algorithm>
#include <cstring>

#include "safe_file.h"

namespace segcode {

PatternList ParsePatternListText(std::string_view bytes) {
  if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()); nul != nullptr) {
    bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
  }
  PatternList list;
  // One entry per LF is the common case; a file of lone CRs grows the vector as it goes.
  list.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  const char* cursor = bytes.data();
  const char* const end = cursor + bytes.size();
  while (cursor != end) {
    const char* stop = cursor;
    while (stop != end && *stop != '\r' && *stop != '\n') ++stop;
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
  ReplaceFileContents(path, FormatPatternListText(list));
}

}  // namespace segcode
