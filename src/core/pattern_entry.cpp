/*
 * Writes list lines from a code and a segment state and reads them back purely by position, so the
 * separator is never looked at. MakePatternEntry builds a line; RecallPatternEntry takes it apart
 * through ReadEntryCode and EntryDigits, with ParseInteger needed only for code texts that are not
 * three decimal digits. The move functions reorder the list in place and return the index that
 * follows the moved entry. Nothing is kept here between calls.
 */
#include "pattern_entry.h"

#include <charconv>
#include <cstddef>
#include <iterator>
#include <utility>

namespace segcode {
namespace {

constexpr std::size_t kCodeLength = 3;
constexpr std::size_t kDigitsStart = 4;

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;

  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  int base = 10;
  // The sign stands before the prefix: "-$1F" gives -31, while "$-1F" fails, as from_chars accepts
  // no sign for an unsigned type.
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    base = 16;
    pos += 1;
  } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }

  // Every digit up to the end must convert, and one at least: an empty text, a sign or a prefix without digits,
  // a blank or anything else after them fail, and so does a magnitude past 32 bits.
  std::uint32_t magnitude = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + pos, end, magnitude, base);
  if (error != std::errc() || stop != end) return std::nullopt;
  constexpr std::uint32_t kLimit = std::uint32_t{1} << 31;  // the magnitude of the most negative value
  // The negative side reaches one further: "-2147483648" converts and "2147483648" does not.
  // Negating in 64 bits keeps that magnitude from overflowing.
  if (negative) {
    if (magnitude > kLimit) return std::nullopt;
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude >= kLimit) return std::nullopt;
  return static_cast<std::int32_t>(magnitude);
}

std::string_view EntryCodeText(std::string_view entry) {
  return entry.substr(0, kCodeLength);
}

std::string_view EntryDigits(std::string_view entry) {
  // substr throws when its start lies past the end, so a short entry such as "12" must leave here.
  if (entry.size() <= kDigitsStart) return {};
  return entry.substr(kDigitsStart, kSegmentCount);
}

void AppendDecimal(std::string& text, std::int64_t value, std::size_t minDigits) {
  // The magnitude is taken unsigned, so that the most negative value has one too.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // The largest unsigned 64-bit value has 20 digits, so to_chars always has room and its error
  // needs no check.
  char digits[20];
  const char* const end = std::to_chars(std::begin(digits), std::end(digits), magnitude).ptr;
  const auto count = static_cast<std::size_t>(end - digits);
  if (value < 0) text += '-';
  // The sign does not count as a digit: -5 with three digits gives "-005".
  if (count < minDigits) text.append(minDigits - count, '0');
  text.append(digits, count);
}

std::int32_t ReadEntryCode(std::string_view entry) {
  // Three decimal digits, as this system writes every code, spell their value (bench_core_emitters).
  if (const std::int32_t code = ThreeDigitCode(entry); code >= 0) return code;
  // Code texts such as " 65" or "$41" come this way, and both give 65.
  const std::string_view codeText = EntryCodeText(entry);
  if (const auto code = ParseInteger(codeText)) return *code;
  throw ConversionError(ConversionMessage(codeText));
}

std::string ConversionMessage(std::string_view codeText) {
  std::string message = "'";
  message.append(codeText).append("' is not a valid integer value");
  return message;
}

PatternEntry MakePatternEntry(int code, const SegmentState& state) {
  PatternEntry entry;
  // Only codes from 0 to 999 keep the line readable by position; a wider one would push the
  // segment digits out of place.
  AppendDecimal(entry, code, kCodeLength);
  entry += '=';
  for (const bool lit : state.lit) entry += lit ? '1' : '0';
  return entry;
}

std::optional<RecalledPattern> RecallPatternEntry(std::string_view entry, const SegmentState& current) {
  if (current.AnyLit()) return std::nullopt;
  RecalledPattern recalled{ReadEntryCode(entry), SegmentState{}};
  const std::string_view digits = EntryDigits(entry);
  // Any character but "1" reads as dark, and segments without a digit stay dark. EntryDigits
  // returns at most eight characters, which keeps the index inside the array.
  for (std::size_t i = 0; i < digits.size(); ++i) recalled.state.lit[i] = digits[i] == '1';
  return recalled;
}

std::string CharacterEcho(std::int64_t code) {
  // Two's complement low byte: -1 gives 255.
  const auto low = static_cast<unsigned char>(static_cast<std::uint64_t>(code) & 0xFFU);
  return std::string{' ', static_cast<char>(low)};
}

void AppendEntry(PatternList& list, PatternEntry entry) {
  list.push_back(std::move(entry));
}

int MoveEntryUp(PatternList& list, int selected) {
  if (selected < 1 || static_cast<std::size_t>(selected) >= list.size()) return selected;
  const auto i = static_cast<std::size_t>(selected);
  std::swap(list[i], list[i - 1]);
  return selected - 1;
}

int MoveEntryDown(PatternList& list, int selected) {
  // Adding one on the left avoids size() - 1, which would wrap round for an empty list.
  if (selected < 0 || static_cast<std::size_t>(selected) + 1 >= list.size()) return selected;
  const auto i = static_cast<std::size_t>(selected);
  std::swap(list[i], list[i + 1]);
  return selected + 1;
}

}  // namespace segcode
