#include "list_check.h"

#include <cstdint>
#include <unordered_map>

namespace segcode {

std::vector<ListProblem> CheckPatternList(const PatternList& list) {
  std::vector<ListProblem> problems;
  std::unordered_map<std::int32_t, std::size_t> firstLineOfCode;
  for (std::size_t index = 0; index < list.size(); ++index) {
    const std::size_t line = index + 1;
    std::int32_t code = 0;
    try {
      code = ReadEntryCode(list[index]);
    } catch (const ConversionError& error) {
      problems.push_back({line, error.what()});
      continue;
    }
    // Case labels compare by value, so "049", " 49" and "$31" are the same label.
    const auto [first, isNew] = firstLineOfCode.try_emplace(code, line);
    if (!isNew) {
      problems.push_back(
          {line, "code " + std::to_string(code) + " is already used on line " + std::to_string(first->second)});
    }
    if (code < 0 || code > 255) problems.push_back({line, "code " + std::to_string(code) + " is outside 0 to 255"});
  }
  return problems;
}

}  // namespace segcode
