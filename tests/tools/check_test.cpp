// --check: one report line per problem on standard error, as LIST:LINE: message, and the exit status 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace segcode::test {
namespace {

TEST(CheckTest, ListWithoutProblemsPrintsNothing) {
  for (const std::string& list :
       {std::string(), std::string("048=11111100\r\n049=01100000\r\n255=11111111\r\n000=00000000\r\n"),
        std::string("$41=11101110\r\n 66=00111110\r\nx43=10011100\r\n")}) {
    SCOPED_TRACE(list);
    const ProgramResult result = RunTool({"--check"}, list);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
  }
}

TEST(CheckTest, ReportsEveryProblemWithTheLineOfItsEntry) {
  struct Case {
    std::string list;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"048=11111100\r\nA49=01100000\r\n", "list.txt:2: 'A49' is not a valid integer value\n"},
      // Codes repeat by value, whatever their text: each case label would be 48.
      {"048=11111100\r\n 48=00000000\r\n$30=00000000\r\n+48=10000000\r\n",
       "list.txt:2: code 48 is already used on line 1\n"
       "list.txt:3: code 48 is already used on line 1\n"
       "list.txt:4: code 48 is already used on line 1\n"},
      {"256=00000000\r\n-01=00000000\r\n999=00000000\r\n255=00000000\r\n000=00000000\r\n",
       "list.txt:1: code 256 is outside 0 to 255\n"
       "list.txt:2: code -1 is outside 0 to 255\n"
       "list.txt:3: code 999 is outside 0 to 255\n"},
      // An entry with two problems has two lines; an empty line is an entry of its own.
      {"300=00000000\r\n300=00000000\r\n\r\n4 9=00000000\r\n",
       "list.txt:1: code 300 is outside 0 to 255\n"
       "list.txt:2: code 300 is already used on line 1\n"
       "list.txt:2: code 300 is outside 0 to 255\n"
       "list.txt:3: '' is not a valid integer value\n"
       "list.txt:3: segments a to h have no digit\n"
       "list.txt:4: '4 9' is not a valid integer value\n"},
      // Lone LF and CR end lines too, so the numbers stay those of the file's lines.
      {"049=00000000\nA=0=00000000\r050=00000000\n049=00000000\n",
       "list.txt:2: 'A=0' is not a valid integer value\n"
       "list.txt:4: code 49 is already used on line 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    TempFolder folder;
    folder.Write("list.txt", c.list);
    const ProgramResult result = RunTool({"--check", "list.txt"}, "", folder.Path());
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.report);
  }
}

TEST(CheckTest, LineNumbersCountOnAcrossEveryNumberOfDigits) {
  // Every entry after the first repeats its code up to line 1200, but for a few lines of codes of their own, and
  // line 1001 reports twice: the numbers cross from one to four digits, follow a gap and stay on a line of two
  // problems.
  std::string list = "001=00000000\n";
  std::string report;
  int ownCode = 100;
  for (std::size_t line = 2; line <= 1200; ++line) {
    if (line == 10 || line == 57 || line == 99 || line == 100 || line == 998) {
      list += std::to_string(ownCode++) + "=00000000\n";
      continue;
    }
    list += line == 1001 ? "001=0000000x\n" : "001=00000000\n";
    report += "list.txt:" + std::to_string(line) + ": code 1 is already used on line 1\n";
    if (line == 1001) report += "list.txt:1001: the digit 'x' of segment h is neither 0 nor 1\n";
  }
  TempFolder folder;
  folder.Write("list.txt", list);
  const ProgramResult result = RunTool({"--check", "list.txt"}, "", folder.Path());
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, report);
}

TEST(CheckTest, NamesStandardInputAndShowsCodeTextsInTheChosenEncoding) {
  const std::string list =
      "\xC0"
      "49=01100000\r\n";
  const ProgramResult utf8 = RunTool({"--check", "-"}, list);
  EXPECT_EQ(utf8.status, 3);
  EXPECT_EQ(utf8.err,
            "<stdin>:1: '\xD0\x90"
            "49' is not a valid integer value\n");
  const ProgramResult cp1251 = RunTool({"--check", "--encoding", "cp1251"}, list);
  EXPECT_EQ(cp1251.status, 3);
  EXPECT_EQ(cp1251.err,
            "<stdin>:1: '\xC0"
            "49' is not a valid integer value\n");
}

TEST(CheckTest, ReportsEntryDigitsOtherThanZeroAndOne) {
  TempFolder folder;
  folder.Write("list.txt",
               "048=11111100\r\n049=0110000x\r\n050=2101101?\r\n051=1111\r\n052=0110011\r\n053=\r\n054=1011111 \r\n");
  const ProgramResult result = RunTool({"--check", "list.txt"}, "", folder.Path());
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err,
            "list.txt:2: the digit 'x' of segment h is neither 0 nor 1\n"
            "list.txt:3: the digit '2' of segment a is neither 0 nor 1\n"
            "list.txt:3: the digit '?' of segment h is neither 0 nor 1\n"
            "list.txt:4: segments e to h have no digit\n"
            "list.txt:5: segment h has no digit\n"
            "list.txt:6: segments a to h have no digit\n"
            "list.txt:7: the digit ' ' of segment h is neither 0 nor 1\n");
}

TEST(CheckTest, ReportsWiringSlotsThatGiveAQuestionMark) {
  TempFolder folder;
  const std::string list = folder.Write("list.txt", "048=11111100\r\nA49=01100000\r\n");
  // Slots from a settings file: an empty one, an upper-case letter; a longer one counts by its first character.
  const std::string settings =
      folder.Write("SEGCODE.ini", "[PORT2CONFIG]\r\nBIT0=\r\nBIT3=D\r\nBIT5=fx\r\nBIT7=\xE0\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string report;
  };
  const std::vector<Case> cases = {
      {{"-w", "0abcdefg"}, ""},
      {{"-w", "1?cA efg"},
       "--wiring: BIT1: the slot '?' is neither 0, 1 nor a segment letter a to h, and gives '?'\n"
       "--wiring: BIT3: the slot 'A' is neither 0, 1 nor a segment letter a to h, and gives '?'\n"
       "--wiring: BIT4: the slot ' ' is neither 0, 1 nor a segment letter a to h, and gives '?'\n"},
      {{"-s", settings},
       settings + ": BIT0: the slot '' is neither 0, 1 nor a segment letter a to h, and gives '?'\n" + settings +
           ": BIT3: the slot 'D' is neither 0, 1 nor a segment letter a to h, and gives '?'\n" + settings +
           ": BIT7: the slot '\xD0\xB0' is neither 0, 1 nor a segment letter a to h, and gives '?'\n"},
      {{"-s", settings, "-w", "abcdefgh"}, ""},  // --wiring replaces the stored slots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--check", list});
    const ProgramResult result = RunTool(args);
    EXPECT_EQ(result.status, 3);
    // The wiring first, then the list's own problems.
    EXPECT_EQ(result.err, c.report + list + ":2: 'A49' is not a valid integer value\n");
  }
  const ProgramResult clean = RunTool({"--check", "-w", "a?cdefgh"}, "048=11111100\r\n");
  EXPECT_EQ(clean.status, 3);
  EXPECT_EQ(clean.err, "--wiring: BIT1: the slot '?' is neither 0, 1 nor a segment letter a to h, and gives '?'\n");
}

TEST(CheckTest, WritesNoOutputFile) {
  TempFolder folder;
  const std::string out = folder.Write("segments.h", "kept");
  const ProgramResult result = RunTool({"--check", "-o", out, "-f", "array"}, "049=00000000\r\n049=00000000\r\n");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(ReadBytes(out), "kept");
}

// The report of a long list, past the pieces in which the list is read and the report written; a byte 0 ends the
// list as the list file reader ends it, however late it comes.
TEST(CheckTest, ALongListIsCheckedToItsEndOrToAByteZero) {
  // Every code text from 000 to 999 twenty times over, then the lowest code twice.
  std::vector<std::string> entries;
  for (int line = 1; line <= 20000; ++line)
    entries.push_back(std::to_string(1000 + line % 1000).substr(1) + "=00000000");
  entries.insert(entries.end(), {"-99=00000000", "-99=00000000"});
  std::string expected;
  std::vector<int> firstLine(1099, 0);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const int line = static_cast<int>(index) + 1;
    const int code = std::stoi(entries[index].substr(0, 3));
    const int slot = code + 99;  // a code text spells -99 to 999
    int& first = firstLine[static_cast<std::size_t>(slot)];
    const std::string at = "<stdin>:" + std::to_string(line) + ": code " + std::to_string(code);
    if (first != 0) expected += at + " is already used on line " + std::to_string(first) + "\n";
    if (first == 0) first = line;
    if (code < 0 || code > 255) expected += at + " is outside 0 to 255\n";
  }
  const std::string text = ListText(entries);
  const ProgramResult result = RunTool({"--check"}, text);
  EXPECT_EQ(result.status, 3);
  EXPECT_TRUE(result.err == expected) << result.err.size() << " bytes against " << expected.size();

  const std::string head = ListText({"048=11111100"}) + std::string(70000, 'x').insert(0, "049=00000000 ") + "\r\n";
  const ProgramResult zero = RunTool({"--check"}, head + std::string(1, '\0') + ListText({"048=11111100"}));
  EXPECT_EQ(zero.status, 0) << zero.err;
  EXPECT_EQ(zero.err, "");
  EXPECT_EQ(RunTool({"--check"}, head + ListText({"048=11111100"})).err,
            "<stdin>:3: code 48 is already used on line 1\n");
}

}  // namespace
}  // namespace segcode::test
