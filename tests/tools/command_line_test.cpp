// The command line itself: usage errors, --help, --version and the spellings of options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace segcode::test {
namespace {

// Runs segcode-gen as a program and compares its exit status, standard output and standard error
// with literal texts. Usage errors come from a table of arguments and messages. The help text is
// split back into option spellings, which are compared with a fixed list and then tried one by one
// on the command line. The remaining tests compare equivalent spellings of one run with a
// reference output, and check the version text and the upper limit of the first code. Expected
// texts are exact, so a changed message, option or version needs the same change here.
const std::string kShortUsage =
    "Usage: segcode-gen [OPTIONS] [LIST]\n"
    "Try 'segcode-gen --help' for more information.\n";

TEST(CommandLineTest, UsageErrorsExitWithTwoAndTellWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // Only the middle of the expected text: the comparison below adds the program name before it,
    // then a line end and the short usage.
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--form=array"}, "unknown option '--form'"},  // no abbreviations
      {{"-x"}, "unknown option '-x'"},
      {{"-ix"}, "unknown option '-x'"},
      {{"-f"}, "option '-f' needs a value"},
      {{"list.txt", "--output"}, "option '--output' needs a value"},
      {{"-f", "c"}, "unknown format 'c' (switch, array or port)"},
      {{"--format=Switch"}, "unknown format 'Switch' (switch, array or port)"},
      {{"--encoding", "latin1"}, "unknown encoding 'latin1' (utf-8 or cp1251)"},
      {{"--encoding=UTF8"}, "unknown encoding 'UTF8' (utf-8 or cp1251)"},
      {{"--crlf=yes"}, "option '--crlf' takes no value"},
      {{"a.txt", "b.txt"}, "more than one list given: 'b.txt'"},
      {{"--preset", "roman"}, "unknown preset 'roman' (digits, hex, letters or ascii)"},
      {{"--preset", "digits", "list.txt"}, "--preset takes no list"},
      {{"--check", "--preset", "hex"}, "--check and --preset cannot be combined"},
      {{"-o", ""}, "the output file name is empty"},
      {{"-w", "abcdefg"}, "--wiring needs exactly eight slot characters, BIT0 first; 'abcdefg' has 7"},
      {{"-w", "abcdefghi"}, "--wiring needs exactly eight slot characters, BIT0 first; 'abcdefghi' has 9"},
      {{"-w", ""}, "--wiring needs exactly eight slot characters, BIT0 first; '' has 0"},
      // Eight bytes but four characters in UTF-8; as cp1251 bytes they would be eight slots.
      {{"-w", "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3"},
       "--wiring needs exactly eight slot characters, BIT0 first; '\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3' has 4"},
      {{"-w", "abcdefg\xD0"}, "the --wiring text is not valid UTF-8 (--encoding cp1251 takes bytes)"},
      {{"-r", "PORT\xC0"}, "the --register text is not valid UTF-8 (--encoding cp1251 takes bytes)"},
      {{"-r", "\xC0\xAF"}, "the --register text is not valid UTF-8 (--encoding cp1251 takes bytes)"},      // overlong
      {{"-r", "\xED\xA0\x80"}, "the --register text is not valid UTF-8 (--encoding cp1251 takes bytes)"},  // surrogate
      {{"--radix"}, "option '--radix' needs a value"},
      {{"--radix=Hex"}, "unknown radix 'Hex' (binary or hex)"},
      {{"--import", ""}, "the table file name is empty"},
      {{"--import", "font.h", "list.txt"}, "--import takes no list, it writes one"},
      {{"--import", "font.h", "--check"}, "--check and --import cannot be combined"},
      {{"--show", "--preset", "hex"}, "--preset and --show cannot be combined"},
      {{"--show", "--check"}, "--check and --show cannot be combined"},
      {{"--import", "-", "--import-wiring", "abc"},
       "--import-wiring needs exactly eight slot characters, BIT0 first; 'abc' has 3"},
      {{"--import", "-", "--import-wiring", "abcdefg\xD0"},
       "the --import-wiring text is not valid UTF-8 (--encoding cp1251 takes bytes)"},
      {{"--import", "-", "--first-code", "256"}, "--first-code needs a code from 0 to 255, not '256'"},
      {{"--first-code=-1"}, "--first-code needs a code from 0 to 255, not '-1'"},
      {{"--first-code", "0x30"}, "--first-code needs a code from 0 to 255, not '0x30'"},
      {{"--first-code", ""}, "--first-code needs a code from 0 to 255, not ''"},
      {{"--show=yes"}, "option '--show' takes no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // The input is a valid list, so the status 2 and the empty output come from the arguments and
    // not from a list that is missing or malformed.
    const ProgramResult result = RunTool(c.args, "049=01100000\r\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // The whole of standard error is compared, so one message followed by the usage is all that
    // may appear.
    EXPECT_EQ(result.err, "segcode-gen: " + c.message + "\n" + kShortUsage);
  }
}

// The option spellings of the help's left column, read back from the help text.
std::vector<std::string> HelpOptionSpellings(const std::string& help) {
  std::vector<std::string> spellings;
  std::size_t start = 0;
  while (start < help.size()) {
    std::size_t end = help.find('\n', start);
    // A last line without a line end runs to the end of the text; start then becomes size + 1 and
    // the loop stops.
    if (end == std::string::npos) end = help.size();
    const std::string line = help.substr(start, end - start);
    start = end + 1;
    // Option lines are known by their indent alone: 2 before a short name, 6 before a long name
    // that has no short one. The two tests cannot both match, because the third character is a
    // dash in one and a space in the other. Here npos marks a line that names no option.
    const std::size_t indent = line.starts_with("  -") ? 2 : line.starts_with("      --") ? 6 : std::string::npos;
    if (indent == std::string::npos) continue;
    // The spelling ends at the first double space after the indent, so the single spaces in "-f,
    // --format FORMAT" stay in it. If no description follows, find gives npos, the length is still
    // huge and substr stops at the end of the line.
    spellings.push_back(line.substr(indent, line.find("  ", indent) - indent));
  }
  return spellings;
}

TEST(CommandLineTest, HelpIsOnStandardOutputWhateverElseIsGiven) {
  // The first element spells out its type because the nested braces of the others give the loop
  // nothing to deduce one from. In the last case the unknown option stands after -h and is not
  // reported.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"-f", "array", "-h", "--bogus"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ProgramResult result = RunTool(args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.starts_with("Usage: segcode-gen [OPTIONS] [LIST]\n"));
    EXPECT_NE(result.out.find("\nExit status:\n"), std::string::npos);
  }
}

// The help names exactly these options, and each works as the help spells it: every name is known, a value
// follows exactly where the help shows one, and the short and long names of a switch are one option.
TEST(CommandLineTest, HelpNamesEveryOptionAsTheCommandLineTakesIt) {
  // The vectors are compared element by element, so the order must be that of the help lines. A
  // new option goes in at its place in the help.
  const std::vector<std::string> options = {
      "-f, --format FORMAT",
      "--radix RADIX",
      "-s, --settings FILE",
      "-w, --wiring SLOTS",
      "-i, --inverse",
      "-d, --direct",
      "-r, --register NAME",
      "-o, --output FILE",
      "--encoding ENC",
      "--crlf",
      "--check",
      "--preset NAME",
      "--import TABLE",
      "--import-wiring SLOTS",
      "--import-inverse",
      "--first-code N",
      "--import-codes LIST",
      "--import-table NAME",
      "--import-header FILE",
      "-D NAME=VALUE",
      "--show",
      "-h, --help",
      "--version",
  };
  const ProgramResult help = RunTool({"--help"});
  EXPECT_EQ(HelpOptionSpellings(help.out), options);

  const std::string list = "049=01100000\r\n";
  for (const std::string& option : options) {
    SCOPED_TRACE(option);
    std::vector<std::string> names;
    bool takesValue = false;
    std::size_t at = 0;
    while (at < option.size()) {
      // Either character ends a word. "-f, --format FORMAT" gives "-f", an empty word between the
      // comma and the space, "--format" and "FORMAT"; the empty word must be skipped, or a switch
      // with two names would seem to take a value.
      std::size_t end = option.find_first_of(", ", at);
      if (end == std::string::npos) end = option.size();
      const std::string word = option.substr(at, end - at);
      if (word.starts_with("-")) {
        names.push_back(word);
      } else if (!word.empty()) {
        takesValue = true;
      }
      at = end + 1;
    }
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
      // A name given alone as the last argument has nothing left to take as its value. A long
      // switch is refused a value through "="; short switches are covered by the comparison with
      // their long names below.
      if (takesValue) {
        EXPECT_EQ(RunTool({name}, list).err, "segcode-gen: option '" + name + "' needs a value\n" + kShortUsage);
      } else if (name.starts_with("--")) {
        EXPECT_EQ(RunTool({name + "=yes"}, list).err,
                  "segcode-gen: option '" + name + "' takes no value\n" + kShortUsage);
      }
    }
    // This selects -i, -d and -h with their long names. The status must be 0 as well, since two
    // equal failures would also compare equal.
    if (names.size() == 2 && !takesValue) {
      const ProgramResult byShort = RunTool({names[0]}, list);
      const ProgramResult byLong = RunTool({names[1]}, list);
      EXPECT_EQ(byShort.status, 0);
      EXPECT_EQ(byShort.out, byLong.out);
      EXPECT_EQ(byShort.err, byLong.err);
    }
  }
}

TEST(CommandLineTest, VersionIsTheProjectVersion) {
  const ProgramResult result = RunTool({"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "segcode-gen 0.2.0\n");
  EXPECT_EQ(result.err, "");
}

TEST(CommandLineTest, OptionSpellingsAreEquivalent) {
  TempFolder folder;
  folder.Write("list.txt", "049=01100000\r\n065=11101110\r\n");
  const std::string expected =
      RunTool({"--format", "port", "--register", "LATA", "--inverse", "list.txt"}, "", folder.Path()).out;
  // Anchors the reference before other runs are compared with it. With a on BIT0, 11101110 is
  // 0b01110111, and --inverse flips it to 0b10001000.
  ASSERT_NE(expected.find("case 65: LATA=0b10001000;"), std::string::npos) << expected;
  const std::vector<std::vector<std::string>> spellings = {
      {"-f", "port", "-r", "LATA", "-i", "list.txt"},
      {"-fport", "-rLATA", "-i", "list.txt"},
      {"--format=port", "--register=LATA", "list.txt", "-i"},
      {"-ifport", "-r", "LATA", "list.txt"},  // a cluster ends with the option that takes a value
      {"-i", "-r", "LATA", "-f", "port", "--", "list.txt"},
      {"-i", "-r", "LATA", "-f", "port"},  // from standard input
  };
  for (const std::vector<std::string>& args : spellings) {
    SCOPED_TRACE(testing::PrintToString(args));
    // The same list is in the file and on standard input, so the spelling without a file name must
    // give the same text.
    const ProgramResult result = RunTool(args, "049=01100000\r\n065=11101110\r\n", folder.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected);
  }
  // After "--" a name that starts with "-" is the list.
  folder.Write("-list.txt", "049=01100000\r\n065=11101110\r\n");
  // Standard input is empty here, so the expected cases can come only from the named file.
  EXPECT_EQ(RunTool({"-f", "port", "-r", "LATA", "-i", "--", "-list.txt"}, "", folder.Path()).out, expected);
}

// The highest first code takes one byte; a second one would need the code 256.
TEST(CommandLineTest, FirstCode255TakesOneEntry) {
  // 0x3F has bits 0 to 5 set; written from BIT0 on, that is 11111100.
  const ProgramResult one = RunTool({"--import", "-", "--first-code", "255"}, "{0x3F}");
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, "255=11111100\r\n");
  const ProgramResult two = RunTool({"--import", "-", "--first-code=255"}, "{0x3F,\n0x06}");
  EXPECT_EQ(two.status, 1);
  EXPECT_EQ(two.err, "segcode-gen: <stdin>:2: this value would take the code 256, above 255 (the first code is 255)\n");
  EXPECT_EQ(two.out, "");
}

}  // namespace
}  // namespace segcode::test
