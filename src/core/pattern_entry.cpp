#include "pattern_entry.h"

#include <cstddef>
#include <utility>

namespace segcode {
namespace {

constexpr std::size_t kCodeLength = 3;
constexpr std::size_t kDigitsStart = 4;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;

  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  unsigned base = 10;
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    base = 16;
    pos += 1;
  } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }

  if (pos == text.size()) return std::nullopt;  // empty, or a sign or prefix without digits

  // The magnitude saturates just above the largest one accepted, so any number of digits is safe.
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = HexValue(text[pos]);
    if (digit < 0 || static_cast<unsigned>(digit) >= base) return std::nullopt;
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    if (magnitude > kLimit) magnitude = kLimit + 1;
  }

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
  if (entry.size() <= kDigitsStart) return {};
  return entry.substr(kDigitsStart, kSegmentCount);
}

namespace {

// Kept out of line so that the common three-digit path needs no stack frame.
[[gnu::noinline]] std::int32_t ReadCodeText(std::string_view codeText) {
  if (const auto code = ParseInteger(codeText)) return *code;
  std::string message;
  message.reserve(codeText.size() + 32);
  message += '\'';
  message += codeText;
  message += "' is not a valid integer value";
  throw ConversionError(message);
}

}  // namespace

std::int32_t ReadEntryCode(std::string_view entry) {
  // The form every written entry has, read without the general parser since emitters read millions of them.
  if (entry.size() >= kCodeLength && IsDecimalDigit(entry[0]) && IsDecimalDigit(entry[1]) && IsDecimalDigit(entry[2])) {
    return (entry[0] - '0') * 100 + (entry[1] - '0') * 10 + (entry[2] - '0');
  }
  return ReadCodeText(EntryCodeText(entry));
}

PatternEntry MakePatternEntry(int code, const SegmentState& state) {
  PatternEntry entry;
  // Widened so that the most negative int still has a magnitude.
  const long long value = code;
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  char digits[24];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count < kCodeLength) digits[count++] = '0';
  if (value < 0) entry += '-';
  while (count > 0) entry += digits[--count];
  entry += '=';
  for (const bool lit : state.lit) entry += lit ? '1' : '0';
  return entry;
}

std::optional<RecalledPattern> RecallPatternEntry(std::string_view entry, const SegmentState& current) {
  if (current.AnyLit()) return std::nullopt;
  RecalledPattern recalled{ReadEntryCode(entry), SegmentState{}};
  const std::string_view digits = EntryDigits(entry);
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
  if (selected < 0 || static_cast<std::size_t>(selected) + 1 >= list.size()) return selected;
  const auto i = static_cast<std::size_t>(selected);
  std::swap(list[i], list[i + 1]);
  return selected + 1;
}

}  // namespace segcode
