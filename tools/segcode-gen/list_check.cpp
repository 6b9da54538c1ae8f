#include "list_check.h"

#include <cstdint>
#include <unordered_map>

#include "core/pattern_defaults.h"
#include "core/segment_state.h"

namespace segcode {
namespace {

std::string SegmentName(std::size_t segment) {
  return std::string(1, static_cast<char>('a' + segment));
}

// Digits other than "0" and "1" reach the generated constant (or make its "?"), which no compiler takes.
void CheckDigits(std::string_view entry, std::size_t line, std::vector<ListProblem>& problems) {
  const std::string_view digits = EntryDigits(entry);
  for (std::size_t segment = 0; segment < digits.size(); ++segment) {
    const char digit = digits[segment];
    if (digit != '0' && digit != '1') {
      problems.push_back({line, "the digit '" + std::string(1, digit) + "' of segment " + SegmentName(segment) +
                                    " is neither 0 nor 1"});
    }
  }
  if (digits.size() < kSegmentCount) {
    const std::string missing =
        digits.size() + 1 == kSegmentCount ? "segment h has" : "segments " + SegmentName(digits.size()) + " to h have";
    problems.push_back({line, missing + " no digit"});
  }
}

}  // namespace

std::vector<ListProblem> CheckPatternList(const PatternList& list) {
  std::vector<ListProblem> problems;
  std::unordered_map<std::int32_t, std::size_t> firstLineOfCode;
  for (std::size_t index = 0; index < list.size(); ++index) {
    const std::size_t line = index + 1;
    std::int32_t code = 0;
    bool converted = true;
    try {
      code = ReadEntryCode(list[index]);
    } catch (const ConversionError& error) {
      problems.push_back({line, error.what()});
      converted = false;
    }
    if (converted) {
      // Case labels compare by value, so "049", " 49" and "$31" are the same label.
      const auto [first, isNew] = firstLineOfCode.try_emplace(code, line);
      if (!isNew) {
        problems.push_back(
            {line, "code " + std::to_string(code) + " is already used on line " + std::to_string(first->second)});
      }
      if (code < kLowestCode || code > kHighestCode) problems.push_back({line, "code " + std::to_string(code) + " is outside 0 to 255"});
    }
    CheckDigits(list[index], line, problems);
  }
  return problems;
}

std::vector<WiringProblem> CheckWiring(const PortBitMap& map) {
  // The register digits of a dark entry show every slot's own character: "?" where the slot carries nothing.
  const RegisterDigits digits = AssembleRegisterDigits("00000000", map, DisplayMode::Direct);
  std::vector<WiringProblem> problems;
  for (std::size_t bit = 0; bit < map.slots.size(); ++bit) {
    if (digits.chars[digits.chars.size() - 1 - bit] != '?') continue;
    problems.push_back(
        {bit, "the slot '" + map.slots[bit] + "' is neither 0, 1 nor a segment letter a to h, and gives '?'"});
  }
  return problems;
}

}  // namespace segcode
