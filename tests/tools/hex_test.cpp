// --radix hex: the register byte as a C hex constant in every format, everything else on the line unchanged.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_runner.h"

namespace segcode::test {
namespace {

const std::vector<std::string> kFormats = {"switch", "array", "port"};
const std::vector<std::string> kPresets = {"digits", "hex", "letters", "ascii"};

// The binary text with each "0b" constant of eight binary digits written as "0x" and two upper-case hex digits.
std::string AsHex(const std::string& binaryText) {
  std::string hex;
  std::size_t at = 0;
  while (at < binaryText.size()) {
    const std::string digits = at + 10 <= binaryText.size() ? binaryText.substr(at + 2, 8) : "";
    if (binaryText.compare(at, 2, "0b") == 0 && digits.size() == 8 &&
        digits.find_first_not_of("01") == std::string::npos) {
      char constant[8];
      std::snprintf(constant, sizeof constant, "0x%02X", static_cast<unsigned>(std::stoul(digits, nullptr, 2)));
      hex += constant;
      at += 10;
    } else {
      hex += binaryText[at++];
    }
  }
  return hex;
}

TEST(HexTest, EveryFormatWritesTheBinaryTextWithHexConstants) {
  // Well-formed entries, codes above 255 and hex or negative code texts, the Cyrillic А and a backslash.
  const std::string list = ListText({"048=11111100", "049=01100000", "032=00000000", "192=11101110", "092=00100110",
                                     "255=11111111", "300=10000001", "$41=11101110", "-01=00000010"});
  struct Case {
    std::vector<std::string> options;
  };
  const std::vector<Case> cases = {
      {{}}, {{"-i"}}, {{"-w", "10hgfedc"}}, {{"--encoding", "cp1251", "--crlf"}}, {{"-r", "LATB", "-w", "0abcdefg"}},
  };
  for (const std::string& format : kFormats) {
    for (const Case& c : cases) {
      SCOPED_TRACE(format + " " + testing::PrintToString(c.options));
      std::vector<std::string> args = c.options;
      args.insert(args.end(), {"-f", format});
      const ProgramResult binary = RunTool(args, list);
      ASSERT_EQ(binary.status, 0) << binary.err;
      args.insert(args.end(), {"--radix", "hex"});
      const ProgramResult hex = RunTool(args, list);
      EXPECT_EQ(hex.status, 0) << hex.err;
      EXPECT_EQ(hex.err, "");
      EXPECT_EQ(hex.out, AsHex(binary.out));
      EXPECT_EQ(hex.out.find("0b"), std::string::npos);
      // The default radix is binary, and the last --radix given counts.
      args.insert(args.end(), {"--radix=binary"});
      EXPECT_EQ(RunTool(args, list).out, binary.out);
    }
  }
  EXPECT_NE(RunTool({"--radix", "hex"}, "048=11111100\r\n").out.find("      case 48: res=0x3F;\tbreak; // 0\n"),
            std::string::npos);
  EXPECT_NE(RunTool({"--radix", "hex", "-f", "array", "-i"}, "049=01100000\r\n").out.find("      0xF9,  //49 (1)\n"),
            std::string::npos);
}

// Strict C99 refuses binary constants; the hex text of every preset compiles there and gives each code its byte.
TEST(HexTest, EveryPresetCompilesAsStrictC99AndGivesEveryCodeItsByte) {
  for (const std::string& preset : kPresets) {
    TempFolder folder;
    ASSERT_EQ(RunTool({"--preset", preset, "-o", folder.File("list.txt")}).status, 0);
    const std::string list = ReadBytes(folder.File("list.txt"));
    // The expected bytes, from the list's own digits under the default wiring (segment a on bit 0).
    std::string table = "static const int expected[256] = {";
    std::vector<int> bytes(256, 0);
    std::string order = "static const int inOrder[] = {";
    for (std::size_t at = 0; at + 14 <= list.size(); at += 14) {
      int byte = 0;
      for (std::size_t segment = 0; segment < 8; ++segment) byte |= (list[at + 4 + segment] == '1' ? 1 : 0) << segment;
      bytes[static_cast<std::size_t>(std::stoi(list.substr(at, 3)))] = byte;
      order += std::to_string(byte) + ",";
    }
    for (const int byte : bytes) table += std::to_string(byte) + ",";
    table += "};\n" + order + "};\n";

    for (const std::string& format : kFormats) {
      SCOPED_TRACE(preset + " " + format);
      for (const std::string& radix : {std::string("hex"), std::string("binary")}) {
        const ProgramResult generated = RunTool(
            {"-f", format, "--radix", radix, "-r", "LATB", "-o", folder.File("segments.h"), folder.File("list.txt")});
        ASSERT_EQ(generated.status, 0) << generated.err;
        std::string check = "#include <stdio.h>\n" + table;
        if (format == "array") {
          check +=
              "#define BYTE unsigned char\n#define CONST const\n#include \"segments.h\"\n"
              "int main(void) {\n  int failures = 0;\n  unsigned i;\n"
              "  for (i = 0; i < sizeof inOrder / sizeof inOrder[0]; i++)\n"
              "    if (LED_MAP[i] != inOrder[i]) { printf(\"%u gives %d\\n\", i, LED_MAP[i]); failures++; }\n"
              "  return failures != 0 || sizeof LED_MAP != sizeof inOrder / sizeof inOrder[0];\n}\n";
        } else {
          const std::string call = format == "switch" ? "ValueToSegment(code)" : "(ValueToSegment(code), LATB)";
          if (format == "port") check += "unsigned char LATB;\n";
          check +=
              "#include \"segments.h\"\n"
              "int main(void) {\n  int failures = 0;\n  int code;\n"
              "  for (code = 0; code < 256; code++) {\n"
              "    int byte;\n" +
              std::string(format == "port" ? "    LATB = 99;\n" : "") + "    byte = " + call +
              ";\n"
              "    if (byte != expected[code]) { printf(\"%d gives %d\\n\", code, byte); failures++; }\n"
              "  }\n  return failures != 0;\n}\n";
        }
        const ProgramResult compiled = CompileC(folder, check, {"-std=c99", "-pedantic-errors"});
        if (radix == "binary") {
          EXPECT_NE(compiled.status, 0) << "strict C99 took binary constants";
          continue;
        }
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        const ProgramResult run = RunProgram(folder.File("check"), {});
        EXPECT_EQ(run.status, 0) << run.out;
      }
    }
  }
}

TEST(HexTest, RegisterDigitsWithoutAHexFormStopGenerationWithOne) {
  struct Case {
    std::vector<std::string> args;
    std::string list;
    std::string message;
    std::size_t linesBefore;  // entry lines written before the failing one
  };
  const std::vector<Case> cases = {
      // A slot that is neither 0, 1 nor a segment letter gives "?" in every entry.
      {{"-w", "abcXefgh"}, "048=11111100\r\n", "'048=11111100' has no hex form: BIT3 is '?'", 0},
      // An entry digit other than 0 and 1 reaches the register digits unchanged in Direct.
      {{}, "048=11111100\r\n049=0110000x\r\n", "'049=0110000x' has no hex form: BIT7 is 'x'", 1},
      // A digit that is missing gives "?".
      {{"-f", "array"}, "048=11111100\r\n049=011\r\n", "'049=011' has no hex form: BIT7 is '?'", 1},
      {{"-f", "port", "--encoding", "cp1251"},
       "\xC0"
       "48=11111100\r\n",
       "'\xC0"
       "48' is not a valid integer value",
       0},  // the code is read first, as without --radix
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--radix", "hex"});
    const ProgramResult result = RunTool(args, c.list);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "segcode-gen: " + c.message + "\n");
    std::size_t lines = 0;
    for (std::size_t at = result.out.find("0x"); at != std::string::npos; at = result.out.find("0x", at + 1)) ++lines;
    EXPECT_EQ(lines, c.linesBefore) << result.out;

    TempFolder folder;
    const std::string out = folder.Write("segments.h", "old");
    args.insert(args.end(), {"-o", out});
    EXPECT_EQ(RunTool(args, c.list).status, 1);
    EXPECT_EQ(ReadBytes(out), "old");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"segments.h"});
  }
  // In Inverse every digit other than 0 becomes 0, so such an entry has a hex form.
  EXPECT_NE(RunTool({"--radix", "hex", "-i"}, "049=0110000x\r\n").out.find("res=0x79;"), std::string::npos);
  EXPECT_EQ(RunTool({"--radix", "octal"}).err,
            "segcode-gen: unknown radix 'octal' (binary or hex)\n"
            "Usage: segcode-gen [OPTIONS] [LIST]\n"
            "Try 'segcode-gen --help' for more information.\n");
}

}  // namespace
}  // namespace segcode::test
