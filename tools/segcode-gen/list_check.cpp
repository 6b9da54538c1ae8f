#include "list_check.h"

#include <cstdint>
#include <cstring>

#include "core/pattern_defaults.h"
#include "core/pattern_entry.h"
#include "core/segment_state.h"

namespace segcode {
namespace {

// A code text has three characters, so its value lies between "-99" and "999" (hex forms such as "$FF" stay lower).
constexpr std::int32_t kLowestCodeText = -99;
constexpr std::int32_t kHighestCodeText = 999;

void AppendSegmentName(std::string& text, std::size_t segment) {
  text += static_cast<char>('a' + segment);
}

}  // namespace

ListChecker::ListChecker() : m_firstUse(kHighestCodeText - kLowestCodeText + 1) {}

void ListChecker::Check(std::string_view entry, ListProblemSink& sink) {
  const std::size_t line = ++m_line;
  // As ReadEntryCode reads it, without an exception for each entry that fails: a list of blank lines has millions.
  const std::string_view codeText = EntryCodeText(entry);
  // Three decimal digits, as this system writes every code, are read without the general rules (bench_segcode_gen).
  const std::int32_t decimal = ThreeDigitCode(entry);
  const std::optional<std::int32_t> converted = decimal >= 0 ? decimal : ParseInteger(codeText);
  if (!converted) {
    sink.Problem(line, ConversionMessage(codeText), false);
  } else {
    const std::int32_t code = *converted;
    // Case labels compare by value, so "049", " 49" and "$31" are the same label.
    if (code >= kLowestCodeText && code <= kHighestCodeText) {
      FirstUse& first = m_firstUse[static_cast<std::size_t>(code - kLowestCodeText)];
      if (first.line == 0) {
        first.line = line;
      } else {
        // Formed once for each code, as a list that repeats its codes repeats each message (bench_segcode_gen).
        if (first.repeated.empty()) {
          first.repeated = "code ";
          AppendDecimal(first.repeated, code);
          first.repeated += " is already used on line ";
          AppendDecimal(first.repeated, static_cast<std::int64_t>(first.line));
        }
        sink.Problem(line, first.repeated, true);
      }
    }
    if (code < kLowestCode || code > kHighestCode) {
      m_message = "code ";
      AppendDecimal(m_message, code);
      m_message += " is outside 0 to 255";
      sink.Problem(line, m_message, true);
    }
  }
  CheckDigits(entry, sink);
}

// Digits other than "0" and "1" reach the generated constant (or make its "?"), which no compiler takes.
void ListChecker::CheckDigits(std::string_view entry, ListProblemSink& sink) {
  const std::string_view digits = EntryDigits(entry);
  if (digits.size() == kSegmentCount) {
    // Eight digits judged at once, as most entries have nothing to report (bench_segcode_gen): each byte is "0" or
    // "1" when only its lowest bit may differ from "0".
    std::uint64_t word = 0;
    std::memcpy(&word, digits.data(), sizeof word);
    constexpr std::uint64_t kZeros = 0x3030303030303030;
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    if ((word & ~kOnes) == kZeros) return;
  }
  for (std::size_t segment = 0; segment < digits.size(); ++segment) {
    const char digit = digits[segment];
    if (digit == '0' || digit == '1') continue;
    m_message = "the digit '";
    m_message += digit;
    m_message += "' of segment ";
    AppendSegmentName(m_message, segment);
    m_message += " is neither 0 nor 1";
    sink.Problem(m_line, m_message, false);
  }
  if (digits.size() < kSegmentCount) {
    if (digits.size() + 1 == kSegmentCount) {
      m_message = "segment h has";
    } else {
      m_message = "segments ";
      AppendSegmentName(m_message, digits.size());
      m_message += " to h have";
    }
    m_message += " no digit";
    sink.Problem(m_line, m_message, true);
  }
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
