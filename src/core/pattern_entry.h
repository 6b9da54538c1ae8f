#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "segment_state.h"

namespace segcode {

/// One list line, 8-bit text, read by position: code text 1..3, "=" at 4, segment digits 5..12.
using PatternEntry = std::string;

/// The ordered lines of the list panel; never sorted, never checked.
using PatternList = std::vector<PatternEntry>;

/// Raised when a code text does not convert; what() is the exact message shown to the user.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The integer rules shared by entry codes, the code field and the settings flags:
/// leading spaces, one optional sign, then decimal digits or hexadecimal digits after "$", "x", "X", "0x" or "0X",
/// and nothing after. nullopt when the text does not convert or the value leaves the signed 32-bit range.
std::optional<std::int32_t> ParseInteger(std::string_view text);

/// Appends `value` in decimal: "-" for a negative value, then at least `minDigits` digits, zeros in front.
void AppendDecimal(std::string& text, std::int64_t value, std::size_t minDigits = 1);

/// The entry's code text: its first three characters, or all of them when it is shorter.
std::string_view EntryCodeText(std::string_view entry);

/// The entry's segment digits: the characters at positions 5 to 12 that exist (possibly fewer than eight).
std::string_view EntryDigits(std::string_view entry);

/// The entry's code; throws ConversionError "'<code text>' is not a valid integer value".
std::int32_t ReadEntryCode(std::string_view entry);

/// The code of an entry whose code text is three decimal digits, as this system writes every code; -1 for any other
/// code text, which ReadEntryCode reads by the general rules. Inline, as every entry of a long list asks it
/// (bench_segcode_gen).
inline std::int32_t ThreeDigitCode(std::string_view entry) {
  if (entry.size() < 3) return -1;
  const auto digit = [entry](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(entry[at])) - '0';
  };
  const unsigned hundreds = digit(0);
  const unsigned tens = digit(1);
  const unsigned ones = digit(2);
  if (hundreds > 9 || tens > 9 || ones > 9) return -1;
  return static_cast<std::int32_t>(hundreds * 100 + tens * 10 + ones);
}

/// The message of that conversion error for a code text.
std::string ConversionMessage(std::string_view codeText);

/// "CCC=dddddddd": the code with zeros in front to three digits, then one digit per segment a..h.
PatternEntry MakePatternEntry(int code, const SegmentState& state);

struct RecalledPattern {
  std::int32_t code;
  SegmentState state;
  bool operator==(const RecalledPattern&) const = default;
};

/// nullopt when refused because a segment of `current` is lit; otherwise the code and the state of the entry's
/// digits. Throws ConversionError (before anything is decided) when the code does not convert.
std::optional<RecalledPattern> RecallPatternEntry(std::string_view entry, const SegmentState& current);

/// A blank followed by the byte of the code's low eight bits: always two characters.
std::string CharacterEcho(std::int64_t code);

void AppendEntry(PatternList& list, PatternEntry entry);

/// Swaps the selected entry with the one above it; returns the new selected index (-1 means none selected).
int MoveEntryUp(PatternList& list, int selected);

/// Swaps the selected entry with the one below it; returns the new selected index (-1 means none selected).
int MoveEntryDown(PatternList& list, int selected);

}  // namespace segcode
