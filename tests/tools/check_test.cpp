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

TEST(CheckTest, WritesNoOutputFile) {
  TempFolder folder;
  const std::string out = folder.Write("segments.h", "kept");
  const ProgramResult result = RunTool({"--check", "-o", out, "-f", "array"}, "049=00000000\r\n049=00000000\r\n");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(ReadBytes(out), "kept");
}

}  // namespace
}  // namespace segcode::test
