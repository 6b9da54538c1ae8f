// --import: the register bytes of an existing C table read back into a pattern list under a wiring and polarity.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "program_runner.h"

namespace segcode::test {
namespace {

// The digits 0 to 3 as a-h entries under codes from 48.
const std::string kDigitsFrom48 = ListText({"048=11111100", "049=01100000", "050=11011010", "051=11110010"});

TEST(ImportTest, ReadsEveryConstantFormAndSkipsCommentsAndTheDeclaration) {
  struct Case {
    std::string name;
    std::string table;
  };
  const std::vector<Case> cases = {
      {"hex with a declaration, comments and a trailing comma",
       "/* Digits for the board, {not} part of the table: 0x11 */\r\n"
       "#include <stdint.h>\r\n"
       "static const uint8_t font[4] = { // 0x99 {\r\n"
       "  0x3F, 0x06, /* 0x77,\r\n 0x77 */ 0X5b,\r\n"
       "  0x4fu,\r\n"
       "};\r\n"
       "#endif\r\n"},
      {"decimal with suffixes, lone LF", "const unsigned char t[] =\n{\n63U, 6ul,\n91, 79LL}\n"},
      {"octal, C's leading zero", "{077, 06, 0133, 0117}"},
      {"binary, in braces of their own", "char t[2][2] = {{0b00111111, 0B00000110}, {0b01011011, 0b01001111}};"},
      {"a bare list without braces, lone CR", "0x3F,\r6,\r0133,\r0b01001111\r"},
      {"a // comment continued by a backslash", "{0x3F, 0x06, // a comment \\\n 0x99,\n 0x5B, 0x4F}"},
      {"the array segcode-gen writes",
       "BYTE CONST LED_MAP[4] = {\n      0b00111111,  //48 (0)\n"
       "      0b00000110,  //49 (1)\n      0b01011011,  //50 (2)\n"
       "      0x4F,  //51 (3)\n      };\n"},
      {"a byte order mark", "\xEF\xBB\xBF{63, 6, 91, 79}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const ProgramResult result =
        RunTool({"--import", folder.Write("font.h", c.table), "--first-code", "48", "--import-wiring", "abcdefgh"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, kDigitsFrom48);
  }
  // Standard input, the default wiring "abcdefgh" and the default first code 0.
  const ProgramResult fromInput = RunTool({"--import", "-"}, "{0x3F, 0x80, 0}");
  EXPECT_EQ(fromInput.status, 0) << fromInput.err;
  EXPECT_EQ(fromInput.out, ListText({"000=11111100", "001=00000001", "002=00000000"}));
}

TEST(ImportTest, WiringAndPolarityDecideWhichBitLightsWhichSegment) {
  struct Case {
    std::vector<std::string> args;
    std::string list;
  };
  // 0x06 and 0xF9: bits 1 and 2 set, or every bit but those.
  const std::vector<Case> cases = {
      {{}, ListText({"000=01100000", "001=10011111"})},
      {{"--import-inverse"}, ListText({"000=10011111", "001=01100000"})},
      // Constant slots are ignored, and h, carried by no bit, stays dark.
      {{"--import-wiring", "0abcdefg"}, ListText({"000=11000000", "001=00111110"})},
      {{"--import-wiring", "1abcdefg", "--import-inverse"}, ListText({"000=00111110", "001=11000000"})},
      // A segment carried by several bits follows the lowest.
      {{"--import-wiring", "bb01cccc"}, ListText({"000=00000000", "001=01100000"})},
      {{"--import-wiring", "hgfedcba", "--first-code=254"}, ListText({"254=00000110", "255=11111001"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--import", "-"});
    const ProgramResult result = RunTool(args, "{0x06, 0xF9}");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.list);
  }
}

TEST(ImportTest, TextThatIsNotATableExitsWithOneAndNamesItsLine) {
  struct Case {
    std::string table;
    std::vector<std::string> options;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"{\n0x3F,\n256 }", {}, "font.h:3: the value 256 is above 255"},
      {"{ 0x3F, 0x100 }", {}, "font.h:1: the value 0x100 is above 255"},
      {"{ 0x3F,\r\n 0x06,\r\n 0x5B }",
       {"--first-code", "254"},
       "font.h:3: this value would take the code 256, above 255 (the first code is 254)"},
      {"{ 0x3F, foo }", {}, "font.h:1: the name 'foo' is not defined"},
      {"{ 0x3F,\n -1 }", {}, "font.h:2: the value of '-1' is -1, below 0"},
      {"{ 'A' }", {}, "font.h:1: ''A'' is not an integer constant"},
      {"const char empty[] = {};", {}, "font.h:1: the table is empty"},
      {"/* only a comment */", {}, "font.h: no table found"},
      {"{ 0x3F,, 0x06 }", {}, "font.h:1: a value is missing before ','"},
      {"{ 0x3F 0x06 }", {}, "font.h:1: a comma is missing before '0x06'"},
      {"{ 1, 2 }", {"--import-codes", "48-50"}, "font.h: the table has 2 values, but 3 codes are given"},
      {"int a[] = {1};\nint b[] = {2};", {}, "font.h: the text holds 2 tables: a (line 1), b (line 2); choose one "
                                               "with --import-table NAME"},
      {"{ 08 }", {}, "font.h:1: '08' is not an integer constant"},
      {"{ 0x }", {}, "font.h:1: '0x' is not an integer constant"},
      {"{ 0b102 }", {}, "font.h:1: '0b102' is not an integer constant"},
      {"{ 1.5 }", {}, "font.h:1: '1.5' is not an integer constant"},
      {"{ 6lul }", {}, "font.h:1: '6lul' is not an integer constant"},
      {"{ 0x3F }\n", {"--import-wiring", "abcdefgh"}, ""},  // the control case: no error
      {"{ 0x3F, /* 0x06,\n\n 0x5B }", {}, "font.h:1: the comment that starts here is not closed"},
      {"x[] =\n{ 0x3F, { 0x06 }", {}, "font.h:2: the brace opened here is not closed"},
      {"0x3F, 0x06 }", {}, "font.h:1: '}' without an opening brace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    TempFolder folder;
    folder.Write("font.h", c.table);
    const std::string out = folder.Write("list.txt", "old");
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--import", "font.h", "-o", "list.txt"});
    const ProgramResult result = RunTool(args, "", folder.Path());
    if (c.message.empty()) {
      EXPECT_EQ(result.status, 0) << result.err;
      continue;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "segcode-gen: " + c.message + "\n");
    EXPECT_EQ(ReadBytes(out), "old");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"font.h", "list.txt"}));
  }
  const ProgramResult input = RunTool({"--import", "-"}, "{1,\n2,\nx}");
  EXPECT_EQ(input.err, "segcode-gen: <stdin>:3: the name 'x' is not defined\n");
  const ProgramResult missing = RunTool({"--import", "/nowhere/font.h"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "segcode-gen: Cannot open file \"/nowhere/font.h\". No such file or directory\n");
}

// A list of well-formed entries with consecutive codes, generated as an array under a wiring in which each segment
// has one slot, comes back the same when imported under that wiring and polarity.
TEST(ImportTest, ArrayOfARandomListImportsBackToTheSameList) {
  std::mt19937 random(20261218);
  for (int round = 0; round < 24; ++round) {
    const int first = std::uniform_int_distribution<int>(0, 255)(random);
    const int count = std::uniform_int_distribution<int>(0, 256 - first)(random);
    std::vector<std::string> entries;
    for (int code = first; code < first + count; ++code) {
      std::string entry = std::to_string(code);
      entry = std::string(3 - entry.size(), '0') + entry + "=";
      for (int segment = 0; segment < 8; ++segment) entry += std::bernoulli_distribution(0.5)(random) ? '1' : '0';
      entries.push_back(entry);
    }
    std::string wiring = "abcdefgh";
    std::shuffle(wiring.begin(), wiring.end(), random);
    const bool inverse = round % 2 == 1;
    const std::string radix = round % 4 < 2 ? "binary" : "hex";
    SCOPED_TRACE(wiring + (inverse ? " inverse " : " direct ") + radix + " from " + std::to_string(first) + ", " +
                 std::to_string(count) + " entries");

    TempFolder folder;
    const std::string list = ListText(entries);
    std::vector<std::string> generate = {"-f", "array", "-w", wiring, "--radix", radix, "-o", folder.File("font.h")};
    if (inverse) generate.push_back("-i");
    if (round % 3 == 0) generate.insert(generate.end(), {"--encoding", "cp1251", "--crlf"});
    ASSERT_EQ(RunTool(generate, list).status, 0);
    std::vector<std::string> import = {"--import", folder.File("font.h"), "--import-wiring",
                                       wiring,     "--first-code",        std::to_string(first)};
    if (inverse) import.push_back("--import-inverse");
    const ProgramResult back = RunTool(import);
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, list);
  }
}

TEST(ImportTest, ReWiringAFontTakesTwoCommands) {
  TempFolder folder;
  folder.Write("font.h", "const unsigned char font[] = { 0x3F, 0x06 };  /* a on bit 0 */\n");
  const ProgramResult list = RunTool(
      {"--import", "font.h", "--import-wiring", "abcdefgh", "--first-code", "48", "-o", "list.txt"}, "", folder.Path());
  ASSERT_EQ(list.status, 0) << list.err;
  const ProgramResult rewired = RunTool({"-w", "gfedcba0", "-f", "array", "list.txt"}, "", folder.Path());
  EXPECT_EQ(rewired.out,
            "BYTE CONST LED_MAP[2] = {\n"
            "      0b01111110,  //48 (0)\n"
            "      0b00110000,  //49 (1)\n"
            "      };\n");
}

}  // namespace
}  // namespace segcode::test
