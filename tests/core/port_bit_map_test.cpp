/*
 * Checks how the eight segment digits of a list entry become the eight bits of a port register,
 * and which character, if there is one, belongs to a character code. Assemble chains EntryDigits
 * and AssembleRegisterDigits, so a case needs just an entry, a wiring and a polarity, and compares
 * one string. Slot 0 of a PortBitMap is BIT0 while the result is written BIT7 first, so an
 * expected string runs against the order of its map. The CharacterComment test at the end stands
 * apart and shares nothing with the others.
 */
#include "core/port_bit_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/pattern_entry.h"

namespace segcode {
namespace {

using namespace std::string_view_literals;

constexpr DisplayMode D = DisplayMode::Direct;
constexpr DisplayMode I = DisplayMode::Inverse;

const PortBitMap kSettingsDefault{{"a", "b", "c", "d", "e", "f", "g", "h"}};
// BIT0 is the constant 0 here, which moves the segments up by one bit: for the digits 01100000, b
// and c land on BIT2 and BIT3, giving 00001100, where kSettingsDefault puts them on BIT1 and BIT2,
// giving 00000110.
const PortBitMap kWindowLayout{{"0", "a", "b", "c", "d", "e", "f", "g"}};

std::string Assemble(std::string_view entry, const PortBitMap& map, DisplayMode mode) {
  // The string copies the view within this expression, while the temporary result that the view
  // looks into still exists.
  return std::string{AssembleRegisterDigits(EntryDigits(entry), map, mode).View()};
}

TEST(AssembleRegisterDigits, WiringAndPolarityOfWellFormedEntries) {
  // A '?' written in an entry is an ordinary odd digit: it stays '?' when direct and turns to 0
  // when inverse, unlike a missing digit, which is unknown in both modes. The literals with \xFF
  // are split because a hex escape would otherwise take the following zeros as its own digits.
  const struct {
    const char* entry;
    PortBitMap map;
    DisplayMode mode;
    const char* expected;  // BIT7 first
  } cases[] = {
      {"049=01100000", kWindowLayout, D, "00001100"},
      {"049=01100000", kWindowLayout, I, "11110010"},  // the constant 0 of BIT0 stays 0
      {"049=01100000", kSettingsDefault, D, "00000110"},
      {"049=01100000", kSettingsDefault, I, "11111001"},
      {"065=11101110", kSettingsDefault, D, "01110111"},
      {"065=11101110", kSettingsDefault, I, "10001000"},
      {"255=11111111", {{"h", "g", "f", "e", "d", "c", "b", "a"}}, D, "11111111"},
      {"001=10000000", {{"h", "g", "f", "e", "d", "c", "b", "a"}}, D, "10000000"},  // a wired to BIT7
      {"001=10000000", {{"h", "g", "f", "e", "d", "c", "b", "a"}}, I, "01111111"},
      // Constant slots ignore both the entry and the polarity.
      {"049=01100000", {{"1", "1", "1", "1", "1", "1", "1", "1"}}, D, "11111111"},
      {"049=01100000", {{"1", "1", "1", "1", "1", "1", "1", "1"}}, I, "11111111"},
      {"049=01100000", {{"0", "0", "0", "0", "0", "0", "0", "0"}}, D, "00000000"},
      {"049=01100000", {{"0", "0", "0", "0", "0", "0", "0", "0"}}, I, "00000000"},
      {"049=01100000", {{"1", "0", "b", "c", "1", "0", "b", "c"}}, I, "00010001"},
      // A segment may be named by several slots or by none.
      {"049=01100000", {{"c", "0", "0", "0", "0", "0", "0", "c"}}, D, "10000001"},
      {"049=01100000", {{"c", "0", "0", "0", "0", "0", "0", "c"}}, I, "00000000"},
      // Anything but a lower-case a..h, "0" or "1" is unknown.
      {"049=01100000", {{"A", "i", " ", "\xE0", "?", "2", "`", "-"}}, D, "????????"},
      {"049=01100000", {{"A", "i", " ", "\xE0", "?", "2", "`", "-"}}, I, "????????"},
      // Other digits in the entry: unchanged when direct, 0 when inverse.
      {"049=01x00000", kSettingsDefault, D, "00000x10"},
      {"049=01x00000", kSettingsDefault, I, "11111001"},
      {"049=0?2 \xFF"
       "000",
       kSettingsDefault, D, "000\xFF 2?0"},
      {"049=0?2 \xFF"
       "000",
       kSettingsDefault, I, "11100001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Assemble(c.entry, c.map, c.mode), c.expected) << c.entry << (c.mode == D ? " direct" : " inverse");
  }
}

TEST(AssembleRegisterDigits, EachSlotIsJudgedByItself) {
  const struct {
    PortBitMap map;
    DisplayMode mode;
    const char* expected;
  } cases[] = {
      // An empty slot is unknown and shifts nothing.
      {{{"a", "b", "c", "", "e", "f", "g", "h"}}, D, "0000?110"},
      {{{"a", "b", "c", "", "e", "f", "g", "h"}}, I, "1111?001"},
      {{{"", "", "", "", "", "", "", ""}}, D, "????????"},
      // A longer slot counts by its first character.
      {{{"bxyz", "c", "0", "0", "0", "0", "0", "1"}}, D, "10000011"},
      {{{"1a", "0b", "ca", "?c", "", "h0", "Ab", "b1"}}, D, "1?0??101"},
      {{{"1a", "0b", "ca", "?c", "", "h0", "Ab", "b1"}}, I, "0?1??001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Assemble("049=01100000", c.map, c.mode), c.expected) << (c.mode == D ? "direct" : "inverse");
  }
}

// Digits are matched from the left, so 011 supplies a, b and c, and d to h stay '?'. Without the
// '=' there are no digits at all.
TEST(AssembleRegisterDigits, MissingDigitsAreUnknownInBothModes) {
  const struct {
    std::string_view entry;
    const char* direct;
    const char* inverse;
  } cases[] = {
      {"049=011", "?????110", "?????001"}, {"049=0110000", "?0000110", "?1111001"},
      {"049=", "????????", "????????"},    {"049", "????????", "????????"},
      {"", "????????", "????????"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Assemble(c.entry, kSettingsDefault, D), c.direct) << c.entry;
    EXPECT_EQ(Assemble(c.entry, kSettingsDefault, I), c.inverse) << c.entry;
  }
  // Constants still hold where the segment digits are missing.
  EXPECT_EQ(Assemble("049=0", kWindowLayout, D), "??????00");
  EXPECT_EQ(Assemble("049=0", kWindowLayout, I), "??????10");
}

// Codes up to 32, negative ones included, give no comment; above that the low byte counts, so 300
// (0x12C) gives 0x2C, a comma. For 256 the result holds the character 0, which is not the same as
// holding none.
TEST(CharacterComment, LowByteAboveTheBlankOnly) {
  const struct {
    std::int32_t code;
    std::optional<char> comment;
  } cases[] = {
      {32, std::nullopt},
      {33, '!'},
      {49, '1'},
      {65, 'A'},
      {92, '\\'},
      {192, '\xC0'},  // Cyrillic capital A
      {255, '\xFF'},
      {300, ','},
      {256, '\0'},
      {512, '\0'},
      {768, '\0'},
      {0, std::nullopt},
      {10, std::nullopt},
      {-5, std::nullopt},
      {-1, std::nullopt},
      {std::numeric_limits<std::int32_t>::min(), std::nullopt},
      {std::numeric_limits<std::int32_t>::max(), '\xFF'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharacterComment(c.code), c.comment) << c.code;
  }
}

}  // namespace
}  // namespace segcode
