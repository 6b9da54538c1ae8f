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

// Every table spells the same four bytes, 63, 6, 91 and 79, so one expected list serves all cases.
// Bit 0 is the leftmost digit of an entry under abcdefgh: 0x3F has bits 0 to 5 set and gives
// 11111100.
TEST(ImportTest, ReadsEveryConstantFormAndSkipsCommentsAndTheDeclaration) {
  struct Case {
    std::string name;
    std::string table;
  };
  // The bytes 0x11, 0x99 and 0x77 stand only in comments, and the 4 and 2 in square brackets
  // belong to declarations. Reading any of them as a value would lengthen or shift the list. A
  // leading zero has to mean octal: 0133 is 64 + 24 + 3 = 91, not 133.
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
  // 0x80 is bit 7 alone, which abcdefgh gives to h, so only the last digit is 1. A plain 0 is a
  // value like the others and still takes a code.
  EXPECT_EQ(fromInput.out, ListText({"000=11111100", "001=00000001", "002=00000000"}));
}

// The character at position n of the wiring names the segment on bit n. A segment is lit when its
// bit is 1, or when it is 0 with --import-inverse. Under 0abcdefg the byte 0x06 sets bits 1 and 2,
// which carry a and b, hence 11000000.
TEST(ImportTest, WiringAndPolarityDecideWhichBitLightsWhichSegment) {
  struct Case {
    std::vector<std::string> args;
    // Under bb01cccc, b is read from bit 0 and c from bit 4. 0x06 has both clear although bit 1,
    // also a b slot, is set; 0xF9 has both set and gives 01100000.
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
    // The two bytes are complements of each other, so swapping the polarity swaps the two patterns
    // wherever each segment has a bit of its own.
    const ProgramResult result = RunTool(args, "{0x06, 0xF9}");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.list);
  }
}

// Faults in the table text exit with 1 and point to the line of the faulty token, or to the file
// alone when no single line is to blame. The output file must survive each failure unchanged.
TEST(ImportTest, TextThatIsNotATableExitsWithOneAndNamesItsLine) {
  struct Case {
    std::string table;
    std::vector<std::string> options;
    // The text after the program name and before the line end; an empty one marks an import that
    // must succeed.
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
      {"int a[] = {1};\nint b[] = {2};",
       {},
       "font.h: the text holds 2 tables: a (line 1), b (line 2); choose one "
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
    // Old content in the output file shows whether a failed import has truncated or replaced it.
    const std::string out = folder.Write("list.txt", "old");
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--import", "font.h", "-o", "list.txt"});
    // The program runs inside the folder, so the relative name font.h reaches the messages without
    // a path that changes from run to run.
    const ProgramResult result = RunTool(args, "", folder.Path());
    if (c.message.empty()) {
      EXPECT_EQ(result.status, 0) << result.err;
      continue;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "segcode-gen: " + c.message + "\n");
    EXPECT_EQ(ReadBytes(out), "old");
    // The exact set of names also rules out a temporary file left beside the output.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"font.h", "list.txt"}));
  }
  // Standard input has no file name, so messages call it <stdin>; its lines are counted in the
  // same way.
  const ProgramResult input = RunTool({"--import", "-"}, "{1,\n2,\nx}");
  EXPECT_EQ(input.err, "segcode-gen: <stdin>:3: the name 'x' is not defined\n");
  const ProgramResult missing = RunTool({"--import", "/nowhere/font.h"});
  // A file that cannot be opened exits with 2, which sets it apart from a table that was read but
  // is faulty.
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "segcode-gen: Cannot open file \"/nowhere/font.h\". No such file or directory\n");
}

// These mistakes lie in the command line, so the status is 2 and the usage hint follows the
// message, unlike the faults in a table.
TEST(ImportTest, OptionsOfTheImportThatCannotBeFollowedAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string allowed = " is not allowed; a slot is a segment letter a to h, or 0 or 1";
  // A slot is a character, not a byte: the two bytes D0 B0 are one Cyrillic letter in UTF-8 and
  // fill BIT0 alone, and E0 is the same letter in CP1251. Each message quotes it in the encoding
  // in which it was given.
  const std::vector<Case> cases = {
      // Upper-case letters and bit numbers once gave an all-dark list.
      {{"--import-wiring", "ABCDEFGH"}, "--import-wiring: the slot 'A' of BIT0" + allowed},
      {{"--import-wiring", "01234567"}, "--import-wiring: the slot '2' of BIT2" + allowed},
      {{"--import-wiring", "abcdefg?"}, "--import-wiring: the slot '?' of BIT7" + allowed},
      {{"--import-wiring",
        "\xD0\xB0"
        "bcdefgh"},
       "--import-wiring: the slot '\xD0\xB0' of BIT0" + allowed},
      {{"--encoding", "cp1251", "--import-wiring",
        "\xE0"
        "bcdefgh"},
       "--import-wiring: the slot '\xE0' of BIT0" + allowed},
      {{"--import-codes", "48-"},
       "--import-codes needs codes from 0 to 255 and rising ranges such as 48-57, "
       "separated by commas; '48-' is none"},
      {{"--import-codes", "48,,49"},
       "--import-codes needs codes from 0 to 255 and rising ranges such as 48-57, "
       "separated by commas; '' is none"},
      {{"--import-codes", "57-48"},
       "--import-codes needs codes from 0 to 255 and rising ranges such as 48-57, "
       "separated by commas; '57-48' is none"},
      {{"--import-codes", "250-256"},
       "--import-codes needs codes from 0 to 255 and rising ranges such as 48-57, "
       "separated by commas; '250-256' is none"},
      {{"--import-codes", "48", "--first-code", "48"}, "--first-code and --import-codes cannot be combined"},
      {{"-D", "1X=2"}, "-D needs NAME=VALUE with a C name, not '1X=2'"},
      {{"-D=3"}, "-D needs NAME=VALUE with a C name, not '=3'"},
      {{"--import-header", ""}, "the header file name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--import", "-"});
    // The table itself is valid, so the options alone can cause the error.
    const ProgramResult result = RunTool(args, "{0x3F}");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "segcode-gen: " + c.message + "\n" +
                              "Usage: segcode-gen [OPTIONS] [LIST]\nTry 'segcode-gen --help' for more information.\n");
  }
}

// Ranges include both ends, and the codes keep the order given, without sorting or removing
// duplicates: 255,0,7-7,7 stands for 255, 0, 7 and 7, so code 7 gets two entries.
TEST(ImportTest, ImportCodesGiveTheCodesOfTheBytesInOrder) {
  struct Case {
    std::string codes;
    std::vector<std::string> entries;
  };
  // 0x01, 0x02, 0x04, 0x08: a, b, c, d alone under the default wiring.
  const std::vector<Case> cases = {
      {"48-51", {"048=10000000", "049=01000000", "050=00100000", "051=00010000"}},
      {"65,32,45-46", {"065=10000000", "032=01000000", "045=00100000", "046=00010000"}},
      {"255,0,7-7,7", {"255=10000000", "000=01000000", "007=00100000", "007=00010000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    // Four values need exactly four codes; a differing count is an error, as the case with 48-50
    // above shows.
    const ProgramResult result = RunTool({"--import", "-", "--import-codes", c.codes}, "{1, 2, 4, 8}");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, ListText(c.entries));
  }
}

TEST(ImportTest, NamesComeFromTheTableTheHeadersAndTheCommandLine) {
  TempFolder folder;
  // SEG_D is worked out from another enumerator: 0x04 << 1 is 0x08, segment d.
  folder.Write("segments.h",
               "#pragma once\n#define SEG_A 0x01\n#define SEG_B 0x02\n"
               "enum { SEG_C = 0x04, SEG_D = SEG_C << 1 };\n");
  // BROKEN has no valid value, yet the first run below succeeds with this header: a definition is
  // evaluated only when the table needs it.
  folder.Write("point.h", "static const uint8_t SEG_H = 0x80;\n#define BROKEN (SEG_A +)\n");
  // SEG_G is defined here as 0x40 and on the command line as 0x20, and the command line wins. The
  // second value is then 0x04 | 0x08 | 0x20 = 0x2C, bits 2, 3 and 5, which light c, d and f:
  // 00110100. With 0x40 it would light g instead of f.
  folder.Write("font.h",
               "#define SEG_G 0x40\nconst uint8_t font[] = {SEG_A | SEG_B, SEG_C | SEG_D | SEG_G, SEG_H, "
               "BLANK};\n");
  // BLANK is left undefined here, so that each run below can omit it or give it a different
  // definition.
  const std::vector<std::string> base = {"--import",   "font.h",          "--import-header",
                                         "segments.h", "--import-header", "point.h"};
  std::vector<std::string> args = base;
  // Both spellings of -D are used, with the definition as an argument of its own and joined to the
  // option.
  args.insert(args.end(), {"-D", "BLANK=0", "-DSEG_G=0x20"});
  const ProgramResult result = RunTool(args, "", folder.Path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, ListText({"000=11000000", "001=00110100", "002=00000001", "003=00000000"}));

  const ProgramResult undefined = RunTool(base, "", folder.Path());
  EXPECT_EQ(undefined.status, 1);
  // An undefined name is reported where the table uses it, while the next two runs report a faulty
  // definition where that definition stands: in the header or in -D.
  EXPECT_EQ(undefined.err, "segcode-gen: font.h:2: the name 'BLANK' is not defined\n");
  args = base;
  args.insert(args.end(), {"-D", "BLANK=BROKEN"});
  EXPECT_EQ(RunTool(args, "", folder.Path()).err, "segcode-gen: point.h:2: a value is missing before ')'\n");
  args = base;
  args.insert(args.end(), {"-D", "BLANK=1 +"});
  EXPECT_EQ(RunTool(args, "", folder.Path()).err, "segcode-gen: -D BLANK: a value is missing at the end\n");
  const ProgramResult missing = RunTool({"--import", "font.h", "--import-header", "nowhere.h"}, "", folder.Path());
  EXPECT_EQ(missing.status, 2);
  // Only the start and the end of the message are checked, which leaves open how the folder part
  // of the path is written.
  EXPECT_EQ(missing.err.rfind("segcode-gen: Cannot open file \"", 0), 0U) << missing.err;
  EXPECT_NE(missing.err.find("nowhere.h\". No such file or directory"), std::string::npos) << missing.err;
}

// Braces inside a string literal do not make a table: title is missing from the names listed in
// the error.
TEST(ImportTest, ImportTableReadsTheTableOfThatName) {
  const std::string text =
      "const char *title = \"{0x77}\";\n"
      "const uint8_t digits[] = {0x3F, 0x06};\n"
      "const uint8_t letters[][2] = {{0x77}, {0x7C, 0x39}};\n";
  const ProgramResult letters = RunTool({"--import", "-", "--import-table", "letters"}, text);
  EXPECT_EQ(letters.status, 0) << letters.err;
  // Each row of letters has two places. The row {0x77} fills one, and the other becomes 0 as in C,
  // so 0x7C starts at code 2 and not at code 1.
  EXPECT_EQ(letters.out, ListText({"000=11101110", "001=00000000", "002=00111110", "003=10011100"}));
  const ProgramResult none = RunTool({"--import", "-", "--import-table", "symbols"}, text);
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err,
            "segcode-gen: <stdin>: no table is named 'symbols'; the tables are digits (line 2), "
            "letters (line 3)\n");
}

// The option --encoding sets how the message is written, not how the table is read: the UTF-8 word
// comes out as CP1251, and the CP1251 word comes out as UTF-8.
TEST(ImportTest, AMessageQuotesATokenWholeInTheOutputsEncoding) {
  struct Case {
    std::string table;
    std::string encoding;
    std::string message;
  };
  const std::string zeroUtf8 = "\xD0\x9D\xD0\xBE\xD0\xBB\xD1\x8C";  // "Ноль"
  const std::string zeroCp1251 = "\xCD\xEE\xEB\xFC";
  // A no-break space is not white space here but a name. The explicit length 9 in the last case
  // keeps the text after the zero byte, where a plain C string would end; the message shows that
  // byte as a backslash and a 0.
  const std::vector<Case> cases = {
      {"{1, " + zeroUtf8 + "}", "utf-8", "the name '" + zeroUtf8 + "' is not defined"},
      {"{1, " + zeroUtf8 + "}", "cp1251", "the name '" + zeroCp1251 + "' is not defined"},
      {"{1, " + zeroCp1251 + "}", "utf-8", "the name '" + zeroUtf8 + "' is not defined"},
      {"{1, \xC2\xA0}", "utf-8", "the name '\xC2\xA0' is not defined"},
      {"{1, \xC2\xA0}", "cp1251", "the name '\xA0' is not defined"},
      {std::string("{1, \0, 2}", 9), "utf-8", "a value is missing before '\\0'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramResult result = RunTool({"--import", "-", "--encoding", c.encoding}, c.table);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "segcode-gen: <stdin>:1: " + c.message + "\n");
  }
}

// Replaces each register byte of the array text by a name "V<index>", defined at random by a #define put before
// the table, by -D or by a header; the names' definitions join `import`.
std::string ByNames(const std::string& array, std::mt19937& random, TempFolder& folder,
                    std::vector<std::string>& import) {
  std::string defines;
  std::string header;
  std::string table;
  std::size_t index = 0;
  std::size_t at = 0;
  while (at < array.size()) {
    std::size_t end = array.find('\n', at);
    // The line keeps its LF, and a CR before it, so the rebuilt text has the same line ends. A
    // last line without LF runs to the end of the text.
    end = end == std::string::npos ? array.size() : end + 1;
    std::string line = array.substr(at, end - at);
    at = end;
    // Six spaces and a 0 at the very start mark a line with a register byte, binary or hex. The
    // closing line has the same indent but goes on with a brace, and the declaration has no
    // indent.
    const std::size_t constant = line.find("      0");
    if (constant == 0) {
      // The first comma ends the constant, whatever the comment after it holds. In "      0x3F,
      // //48 (0)" it is at 10, so the value is the 4 characters from 6 and the line becomes "
      // V0,  //48 (0)".
      const std::size_t comma = line.find(',');
      const std::string value = line.substr(6, comma - 6);
      // Appended: GCC 12 at -O3 warns falsely (-Wrestrict) of a literal + std::to_string(...).
      std::string name = "V";
      name += std::to_string(index++);
      line.replace(6, comma - 6, name);
      // Each name gets exactly one definition, so the result does not depend on which source takes
      // precedence.
      switch (std::uniform_int_distribution<int>(0, 2)(random)) {
        case 0:
          defines += "#define " + name + " " + value + "\n";
          break;
        case 1:
          import.insert(import.end(), {"-D", name + "=" + value});
          break;
        default:
          header += "static const uint8_t " + name + " = " + value + ";\n";
          break;
      }
    }
    table += line;
  }
  import.insert(import.end(), {"--import-header", folder.Write("names.h", header)});
  // The defines add lines before the declaration but no values, so the bytes keep their order and
  // their codes.
  return defines + table;
}

// A list of well-formed entries, generated as an array under a wiring in which each segment has one slot, comes back
// the same when imported under that wiring and polarity: with consecutive codes from the first code, with any codes
// given by --import-codes, and with the bytes written as names.
TEST(ImportTest, ArrayOfARandomListImportsBackToTheSameList) {
  // The fixed seed repeats the same lists from run to run with the same standard library; the
  // distributions and the shuffle may differ between libraries.
  std::mt19937 random(20261218);
  // The remainders of the round number select the variants. Code mode, polarity and radix repeat
  // every 12 rounds, so 36 rounds meet each combination of them at least three times.
  for (int round = 0; round < 36; ++round) {
    const int first = std::uniform_int_distribution<int>(0, 255)(random);
    // The limit keeps the last code, first + count - 1, at 255 or below: from 200 there are at
    // most 56 entries.
    const int count = std::uniform_int_distribution<int>(1, 256 - first)(random);
    const bool anyCodes = round % 3 == 1;
    const bool names = round % 5 >= 3;
    std::vector<std::string> entries;
    std::string codes;
    for (int at = 0; at < count; ++at) {
      // Random codes may repeat and come in any order, which --import-codes has to reproduce as
      // given.
      const int code = anyCodes ? std::uniform_int_distribution<int>(0, 255)(random) : first + at;
      // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) of a literal + std::to_string(...).
      if (!codes.empty()) codes += ',';
      codes += std::to_string(code);
      std::string entry = std::to_string(code);
      // Codes have one to three digits here, so the padding length cannot go below zero: 7 becomes
      // "007=".
      entry = std::string(3 - entry.size(), '0') + entry + "=";
      for (int segment = 0; segment < 8; ++segment) entry += std::bernoulli_distribution(0.5)(random) ? '1' : '0';
      entries.push_back(entry);
    }
    std::string wiring = "abcdefgh";
    // A shuffle only reorders the letters, so each segment keeps exactly one bit. A segment
    // without a bit would come back dark and the lists would differ.
    std::shuffle(wiring.begin(), wiring.end(), random);
    const bool inverse = round % 2 == 1;
    const std::string radix = round % 4 < 2 ? "binary" : "hex";
    SCOPED_TRACE(wiring + (inverse ? " inverse " : " direct ") + radix + (anyCodes ? " any codes" : " from ") +
                 std::to_string(first) + ", " + std::to_string(count) + " entries" + (names ? ", by names" : ""));

    TempFolder folder;
    const std::string list = ListText(entries);
    std::vector<std::string> generate = {"-f", "array", "-w", wiring, "--radix", radix, "-o", folder.File("font.h")};
    if (inverse) generate.push_back("-i");
    if (round % 3 == 0) generate.insert(generate.end(), {"--encoding", "cp1251", "--crlf"});
    // The round cannot go on without the generated font.h, hence the assertion that stops the
    // test.
    ASSERT_EQ(RunTool(generate, list).status, 0);
    std::vector<std::string> import = {"--import", folder.File("font.h"), "--import-wiring", wiring};
    if (anyCodes) {
      import.insert(import.end(), {"--import-codes", codes});
    } else {
      import.insert(import.end(), {"--first-code", std::to_string(first)});
    }
    if (inverse) import.push_back("--import-inverse");
    // ByNames reads the array before font.h is overwritten and adds its -D and --import-header
    // options to the import arguments, so this has to come before the import runs.
    if (names) folder.Write("font.h", ByNames(ReadBytes(folder.File("font.h")), random, folder, import));
    const ProgramResult back = RunTool(import);
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, list);
  }
}

// The pattern list is the neutral form between two wirings: the first command undoes the old one
// and the second applies the new one.
TEST(ImportTest, ReWiringAFontTakesTwoCommands) {
  TempFolder folder;
  folder.Write("font.h", "const unsigned char font[] = { 0x3F, 0x06 };  /* a on bit 0 */\n");
  const ProgramResult list = RunTool(
      {"--import", "font.h", "--import-wiring", "abcdefgh", "--first-code", "48", "-o", "list.txt"}, "", folder.Path());
  ASSERT_EQ(list.status, 0) << list.err;
  const ProgramResult rewired = RunTool({"-w", "gfedcba0", "-f", "array", "list.txt"}, "", folder.Path());
  // Under gfedcba0, a is on bit 6, g on bit 0, and bit 7 is always 0. The digit 0 lights a to f,
  // bits 6 down to 1: 01111110. The digit 1 lights b and c, bits 5 and 4: 00110000.
  EXPECT_EQ(rewired.out,
            "BYTE CONST LED_MAP[2] = {\n"
            "      0b01111110,  //48 (0)\n"
            "      0b00110000,  //49 (1)\n"
            "      };\n");
}

}  // namespace
}  // namespace segcode::test
