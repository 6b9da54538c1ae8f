/*
 * Checks the text form of a segment pattern, in which the first three characters hold the code,
 * the fourth is a separator and up to eight digits follow, one for each segment. The tests go from
 * making an entry, through integer parsing and splitting by position, to reading the code and
 * recalling a pattern into an empty display. Reading is by position, so the separator is skipped
 * without a look at its value, and missing digits are tolerated while an unreadable code is an
 * error. The last tests cover the character echo and the list operations, which treat entries as
 * plain text.
 */
#include "core/pattern_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "support/segment_text.h"

namespace segcode {
namespace {

using namespace std::string_view_literals;

using test::Digits;
using test::FromDigits;

// --- MakePatternEntry -------------------------------------------------------------------------------------------

TEST(MakePatternEntry, ZeroPaddedCodeEqualsSignAndOneDigitPerSegment) {
  // Padding sets a minimum of three digits and never cuts. Code 1000 thus moves the equals sign to
  // index 4, and reading such an entry back by position would give code 100. The lowest int is
  // included because its magnitude doesn't fit in an int, so negating it to print the digits would
  // overflow.
  const struct {
    int code;
    const char* lit;
    const char* expected;
  } cases[] = {
      {7, "11100000", "007=11100000"},
      {0, "00000000", "000=00000000"},
      {255, "11111111", "255=11111111"},
      {65, "11101110", "065=11101110"},
      {49, "01100000", "049=01100000"},
      {1, "00000001", "001=00000001"},
      {10, "10000000", "010=10000000"},
      {999, "00000000", "999=00000000"},
      {1000, "00000000", "1000=00000000"},
      {256, "01010101", "256=01010101"},
      // Callers never give a negative code; should one come, its sign goes before the padded digits.
      {-5, "00000000", "-005=00000000"},
      {std::numeric_limits<int>::min(), "00000000", "-2147483648=00000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakePatternEntry(c.code, FromDigits(c.lit)), c.expected) << c.code << " " << c.lit;
  }
}

// --- ParseInteger -----------------------------------------------------------------------------------------------

TEST(ParseInteger, AcceptedForms) {
  // The order is blanks, one optional sign, an optional hex prefix ($, x, X, 0x or 0X) and then
  // digits. Leading zeros don't count towards the range. The magnitude 2147483648 is accepted with
  // a minus sign alone, in decimal and in hex.
  const struct {
    std::string_view text;
    std::int32_t value;
  } cases[] = {
      {"49", 49},
      {" 49", 49},
      {"   7", 7},
      {"+49", 49},
      {"-01", -1},
      {"-0", 0},
      {"0", 0},
      {"999", 999},
      {"$41", 65},
      {"x41", 65},
      {"X41", 65},
      {"0x7", 7},
      {"0X7", 7},
      {"$FF", 255},
      {"xFF", 255},
      {"$ff", 255},
      {"0xAbC", 0xABC},
      {"-$F", -15},
      {"+x10", 16},
      {" -0x10", -16},
      {"0x0", 0},
      {"$00000000000000000000001", 1},
      {"0000000000000000000000042", 42},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"$7FFFFFFF", 2147483647},
      {"-$80000000", std::numeric_limits<std::int32_t>::min()},
      {"-0x80000000", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) {
    // Wrapping the expected value in an optional lets a refused text show up as a mismatch,
    // without reading an empty result.
    EXPECT_EQ(ParseInteger(c.text), std::optional<std::int32_t>{c.value}) << "'" << c.text << "'";
  }
}

TEST(ParseInteger, RejectedForms) {
  // Several cases hold right pieces in a wrong order or number: a blank after the sign, two signs,
  // a sign after the prefix, two prefixes. Hex is not taken as a raw bit pattern, so 0xFFFFFFFF is
  // out of range and doesn't become -1. The sv suffix keeps the text behind a zero byte in view.
  const std::string_view cases[] = {
      "",  // empty
      "   ",
      "+",
      "-",
      "$",
      "x",
      "X",
      "0x",
      "-$",
      "+0X",
      "49 ",  // nothing may follow
      "4 9",
      "A49",
      "1a",
      "0b1",
      "$G",
      "$ F",
      "- 1",
      "+-1",
      "--1",
      "0x-1",
      "0xx1",
      "x$1",
      "$0x1",
      "00x1",
      "1.0",
      "1e3",
      "\t49",  // only the space character counts as a blank
      "\n1",
      "\xA0"  // NOLINT(bugprone-suspicious-missing-comma): split so that the escape ends before the digit
      "1",
      "1\xB9",
      "4\0"
      "9"sv,
      "\0"
      "1"sv,
      "2147483648",  // out of the signed 32-bit range
      "-2147483649",
      "$80000000",
      "0xFFFFFFFF",
      "-$80000001",
      "99999999999999999999999999",
      "-99999999999999999999999999",
      "$FFFFFFFFFFFFFFFFFFFFFFFF",
  };
  for (const std::string_view text : cases) {
    EXPECT_EQ(ParseInteger(text), std::nullopt) << "'" << text << "'";
  }
}

TEST(ParseInteger, LongDigitRunsAreJudgedWhole) {
  // A value's magnitude is judged on the whole text, however many digits come before the end.
  EXPECT_EQ(ParseInteger(std::string(100000, '0') + "5"), std::optional<std::int32_t>{5});
  // A total that silently wrapped round could land back in range, so a run this long must be
  // refused and not return some number.
  EXPECT_EQ(ParseInteger(std::string(100000, '9')), std::nullopt);
}

// --- Code text, digits and ReadEntryCode ------------------------------------------------------------------------

TEST(EntryParts, CodeTextAndDigitsByPosition) {
  // The code text is at most the first three characters, and the digits are at most eight from
  // index 4. For "12345" that gives "123" and "5", the 4 being dropped as the separator. Entries
  // that end early give shorter or empty parts, not an error.
  const struct {
    std::string_view entry;
    std::string_view codeText;
    std::string_view digits;
  } cases[] = {
      {"049=01100000", "049", "01100000"},
      {"049=01100000trailing", "049", "01100000"},
      {"049x01100000", "049", "01100000"},
      {"049=011", "049", "011"},
      {"049=", "049", ""},
      {"049", "049", ""},
      {"04", "04", ""},
      {"", "", ""},
      {"12345", "123", "5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryCodeText(c.entry), c.codeText) << c.entry;
    EXPECT_EQ(EntryDigits(c.entry), c.digits) << c.entry;
  }
}

TEST(ReadEntryCode, ReadsTheFirstThreeCharacters) {
  // Cutting comes before parsing, so what follows the third character can't affect the code:
  // "0x1F" is read as 0x1 and gives 1. Two or even one character are enough when they form a
  // number.
  const struct {
    std::string_view entry;
    std::int32_t code;
  } cases[] = {
      {"049=01100000", 49},
      {" 49=01100000", 49},
      {"+49=01100000", 49},
      {"-01=00000000", -1},
      {"$41=00000000", 65},
      {"x41=00000000", 65},
      {"0x7=00000000", 7},
      {"999=00000000", 999},
      {"-99=00000000", -99},
      {"$FF=11111111", 255},
      {"xFF", 255},
      {"-$F=0", -15},
      {"12", 12},
      {"7", 7},
      {"049?01100000", 49},
      {"0491", 49},
      {"0x1F", 1},  // "0x1" is the code text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadEntryCode(c.entry), c.code) << c.entry;
  }
}

// The message quotes the three characters as they were cut, blanks and non-ASCII bytes included.
// With a code that is too short the separator falls into them: "0x=11111111" is reported as '0x='.
TEST(ReadEntryCode, ConversionErrorNamesTheCodeText) {
  const struct {
    std::string_view entry;
    std::string_view message;
  } cases[] = {
      {"A49=01100000", "'A49' is not a valid integer value"},
      {"49 =01100000", "'49 ' is not a valid integer value"},
      {"4 9=01100000", "'4 9' is not a valid integer value"},
      {"   =01100000", "'   ' is not a valid integer value"},
      {"", "'' is not a valid integer value"},
      {"-", "'-' is not a valid integer value"},
      {"0x", "'0x' is not a valid integer value"},
      {"0x=11111111", "'0x=' is not a valid integer value"},
      {"\xC0\xC1\xC2=00000000", "'\xC0\xC1\xC2' is not a valid integer value"},
      {"\t1=00000000", "'\t1=' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    try {
      (void)ReadEntryCode(c.entry);
      // Reached when no exception came; without it, an entry that was wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << c.entry;
    } catch (const ConversionError& error) {
      EXPECT_EQ(std::string_view{error.what()}, c.message);
    }
  }
}

// --- RecallPatternEntry -----------------------------------------------------------------------------------------

TEST(RecallPatternEntry, GivesCodeAndLitSegmentsOfTheEntry) {
  // A segment is lit by the character 1 and nothing else, so in 02100000 the 2 leaves b dark and c
  // is the one lit. Digits past the eighth are ignored, and the code isn't limited to a byte.
  const struct {
    std::string_view entry;
    std::int32_t code;
    const char* lit;
  } cases[] = {
      {"049=01100000", 49, "01100000"},
      {"049=0110000x", 49, "01100000"},  // anything but "1" is dark
      {"049=02100000", 49, "00100000"},
      {"255=11111111", 255, "11111111"},
      {"300=10000001", 300, "10000001"},  // outside 0..255 as read
      {"-01=00000001", -1, "00000001"},
      {"049#01100000", 49, "01100000"},  // position 4 is never looked at
      {"049=0110000011111", 49, "01100000"},
      {"049=011", 49, "01100000"},  // missing digits are dark
      {"049=1", 49, "10000000"},
      {"049=", 49, "00000000"},
      {"049", 49, "00000000"},
      {"5", 5, "00000000"},
  };
  for (const auto& c : cases) {
    // An all-dark state is passed because recall goes ahead only when nothing is lit.
    const auto recalled = RecallPatternEntry(c.entry, SegmentState{});
    ASSERT_TRUE(recalled.has_value()) << c.entry;
    EXPECT_EQ(recalled->code, c.code) << c.entry;
    EXPECT_EQ(Digits(recalled->state), c.lit) << c.entry;
  }
}

// The lit check has to come before the code is read: the unreadable A49 must give an empty result
// here, where a dark display would make it throw. One segment at a time is lit, so leaving any of
// them out of the check would be noticed.
TEST(RecallPatternEntry, RefusedWhileAnySegmentIsLitEvenForAnUnreadableCode) {
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    SegmentState current;
    current.lit[i] = true;
    EXPECT_EQ(RecallPatternEntry("049=01100000", current), std::nullopt) << i;
    EXPECT_EQ(RecallPatternEntry("A49=01100000", current), std::nullopt) << i;
  }
}

TEST(RecallPatternEntry, ConversionFailureGivesNothing) {
  for (const std::string_view entry : {"A49=11111111"sv, ""sv, "   =11111111"sv}) {
    std::optional<RecalledPattern> result;
    // The assignment happens after the call returns, so an exception leaves the result as it was,
    // and the check below finds it empty.
    EXPECT_THROW(result = RecallPatternEntry(entry, SegmentState{}), ConversionError) << entry;
    EXPECT_FALSE(result.has_value());
  }
}

TEST(RecallPatternEntry, RoundTripsEveryMadeEntry) {
  // A fixed seed gives the same patterns on every run, so a failing code can be reproduced.
  std::mt19937 random(49);
  // Stays within codes that fit three digits, the range in which the separator sits where the
  // reader expects it.
  for (int code = 0; code <= 255; ++code) {
    SegmentState state;
    for (bool& lit : state.lit) lit = (random() & 1U) != 0;
    const auto recalled = RecallPatternEntry(MakePatternEntry(code, state), SegmentState{});
    // Stops the test at an empty result, which the next check would otherwise dereference.
    ASSERT_TRUE(recalled.has_value());
    EXPECT_EQ(*recalled, (RecalledPattern{code, state})) << code;
  }
}

// --- CharacterEcho ----------------------------------------------------------------------------------------------

TEST(CharacterEcho, BlankAndTheLowByteOfTheCode) {
  // The second character is the code modulo 256, also for negatives: 300 gives 44, a comma, and -1
  // gives 255. The 64-bit limits end in the bytes 00 and FF, which shows that the code isn't
  // clamped first.
  const struct {
    std::int64_t code;
    std::string_view echo;
  } cases[] = {
      {65, " A"},
      {255, " \xFF"},  // the Cyrillic small ya
      {300, " ,"},
      {0, " \0"sv},
      {-1, " \xFF"},
      {-256, " \0"sv},
      {256 + 65, " A"},
      {32, "  "},
      {std::numeric_limits<std::int64_t>::min(), " \0"sv},
      {std::numeric_limits<std::int64_t>::max(), " \xFF"},
  };
  for (const auto& c : cases) {
    const std::string echo = CharacterEcho(c.code);
    // A zero byte counts as a character, so the echo of code 0 is still two long.
    EXPECT_EQ(echo.size(), 2U) << c.code;
    EXPECT_EQ(echo, c.echo) << c.code;
  }
}

// --- List operations --------------------------------------------------------------------------------------------

TEST(PatternList, AppendKeepsOrderAndDuplicates) {
  // Starts from "A", which is no valid entry, to show that appending neither checks nor rearranges
  // what the list already holds.
  PatternList list{"A"};
  AppendEntry(list, "049=01100000");
  AppendEntry(list, "049=01100000");
  EXPECT_EQ(list, (PatternList{"A", "049=01100000", "049=01100000"}));
}

TEST(PatternList, MovesSwapWithTheNeighbourAndFollowTheEntry) {
  enum class Move { Up, Down };
  // The returned index follows the moved entry: moving index 2 up gives A, C, B and selects 1. At
  // either end, or with an index outside the list, both the list and the index come back
  // unchanged; 7 stays 7 and isn't clamped. With two equal entries the list looks the same after a
  // swap, so the new index 1 is the sole sign that the move took place.
  const struct {
    PatternList list;
    Move move;
    int selected;
    PatternList expected;
    int newSelected;
  } cases[] = {
      {{"A", "B", "C"}, Move::Up, 2, {"A", "C", "B"}, 1},
      {{"A", "B", "C"}, Move::Up, 1, {"B", "A", "C"}, 0},
      {{"A", "B", "C"}, Move::Down, 0, {"B", "A", "C"}, 1},
      {{"A", "B", "C"}, Move::Down, 1, {"A", "C", "B"}, 2},
      {{"A", "B", "C"}, Move::Up, 0, {"A", "B", "C"}, 0},
      {{"A", "B", "C"}, Move::Down, 2, {"A", "B", "C"}, 2},
      {{"A", "B", "C"}, Move::Up, -1, {"A", "B", "C"}, -1},
      {{"A", "B", "C"}, Move::Down, -1, {"A", "B", "C"}, -1},
      {{"A", "B", "C"}, Move::Up, 3, {"A", "B", "C"}, 3},  // an index past the end touches nothing
      {{"A", "B", "C"}, Move::Down, 7, {"A", "B", "C"}, 7},
      {{"A", "B", "C"}, Move::Down, -2, {"A", "B", "C"}, -2},
      {{}, Move::Up, -1, {}, -1},
      {{}, Move::Down, -1, {}, -1},
      {{}, Move::Down, 0, {}, 0},
      {{"A"}, Move::Down, 0, {"A"}, 0},
      {{"X", "X"}, Move::Down, 0, {"X", "X"}, 1},
  };
  for (const auto& c : cases) {
    // The moves edit the list in place, so they work on a copy and the case table stays constant.
    PatternList list = c.list;
    const int selected = c.move == Move::Up ? MoveEntryUp(list, c.selected) : MoveEntryDown(list, c.selected);
    EXPECT_EQ(list, c.expected) << (c.move == Move::Up ? "up " : "down ") << c.selected;
    EXPECT_EQ(selected, c.newSelected) << (c.move == Move::Up ? "up " : "down ") << c.selected;
  }
}

}  // namespace
}  // namespace segcode
