// What segcode-gen writes, against the core's emitters on the same list, wiring, polarity and register name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/emitters.h"
#include "program_runner.h"
#include "storage/pattern_list_file.h"
#include "support/emitter_run.h"

namespace segcode::test {
namespace {

const PortBitMap kDefaultWiring{{"a", "b", "c", "d", "e", "f", "g", "h"}};

struct Emitted {
  std::vector<std::string> lines;
  std::string error;  // the conversion error, empty when the emitter completed
};

Emitted Emit(EmitterKind format, const PatternList& list, const PortBitMap& map, DisplayMode mode,
             std::string_view registerName = "PORTB") {
  Emitted emitted;
  const auto sink = [&emitted](std::string_view line) { emitted.lines.emplace_back(line); };
  try {
    RunEmitter(format, list, map, mode, registerName, sink);
  } catch (const ConversionError& error) {
    emitted.error = error.what();
  }
  return emitted;
}

enum class Encoding { Utf8, Cp1251 };

std::string Joined(const std::vector<std::string>& lines, Encoding encoding = Encoding::Utf8, bool crlf = false) {
  std::string text;
  for (const std::string& line : lines)
    text += (encoding == Encoding::Utf8 ? Cp1251ToUtf8(line) : line) + (crlf ? "\r\n" : "\n");
  return text;
}

std::string FormatName(EmitterKind format) {
  switch (format) {
    case EmitterKind::ValueFunction:
      return "switch";
    case EmitterKind::MapArray:
      return "array";
    case EmitterKind::PortWrite:
      return "port";
  }
  return "";
}

// The digits 0 and 1, an empty pattern under 32, the Cyrillic А (192), a backslash (92), я (255), a code above 255,
// a hexadecimal and a negative code text, and entries only a hand-edited file holds.
const PatternList kMixedList = {"048=11111100", "049=01100000", "032=00000000",         "192=11101110",
                                "092=00100110", "255=11111111", "300=10000001",         "$41=11101110",
                                "-01=00000010", "007=1x1",      "049=01100000 trailing"};

TEST(GenerateTest, EveryFormatWritesTheEmittersLinesEndedByLf) {
  const std::vector<PatternList> lists = {{}, {"048=11111100", "049=01100000", "032=00000000"}, kMixedList};
  for (const EmitterKind format : kEveryEmitter) {
    for (const DisplayMode mode : {DisplayMode::Direct, DisplayMode::Inverse}) {
      for (const PatternList& list : lists) {
        SCOPED_TRACE(FormatName(format) + (mode == DisplayMode::Inverse ? " inverse, " : " direct, ") +
                     std::to_string(list.size()) + " entries");
        TempFolder folder;
        const std::string path = folder.Write("list.txt", ListText(list));
        std::vector<std::string> args = {"-f", FormatName(format), path};
        if (mode == DisplayMode::Inverse) args.push_back("-i");
        const ProgramResult result = RunTool(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, Joined(Emit(format, list, kDefaultWiring, mode).lines));
      }
    }
  }
}

// One literal text, so that the comparison with the emitters cannot hide a common fault in both.
TEST(GenerateTest, SwitchTextOfTheDigitsZeroAndOneInUtf8) {
  const ProgramResult result = RunTool({}, "048=11111100\r\n049=01100000\r\n032=00000000\r\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "unsigned char ValueToSegment(unsigned char val)\n"
            "{\n"
            " char res=242;\n"
            " switch(val)\n"
            "   {\n"
            "      case 48: res=0b00111111;\tbreak; // 0\n"
            "      case 49: res=0b00000110;\tbreak; // 1\n"
            "      case 32: res=0b00000000;\tbreak; \n"
            "      default: res=0; // Символ, выводимый по умолчанию\n"
            "   }\n"
            "return res;\n"
            "}\n");
}

TEST(GenerateTest, EncodingAndLineEndsApplyToEveryLine) {
  struct Case {
    std::vector<std::string> args;
    Encoding encoding;
    bool crlf;
  };
  const std::vector<Case> cases = {
      {{}, Encoding::Utf8, false},
      {{"--encoding", "utf-8"}, Encoding::Utf8, false},
      {{"--crlf"}, Encoding::Utf8, true},
      {{"--encoding", "cp1251"}, Encoding::Cp1251, false},
      {{"--encoding=cp1251", "--crlf"}, Encoding::Cp1251, true},
  };
  for (const EmitterKind format : kEveryEmitter) {
    for (const Case& c : cases) {
      SCOPED_TRACE(FormatName(format) + " " + testing::PrintToString(c.args));
      std::vector<std::string> args = c.args;
      args.insert(args.end(), {"-f", FormatName(format)});
      const ProgramResult result = RunTool(args, ListText(kMixedList));
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.out,
                Joined(Emit(format, kMixedList, kDefaultWiring, DisplayMode::Direct).lines, c.encoding, c.crlf));
    }
  }
}

TEST(GenerateTest, Cp1251OutputKeepsTheBytesOfTheFixedRussianText) {
  const ProgramResult result = RunTool({"--encoding", "cp1251", "--crlf"}, "");
  EXPECT_NE(result.out.find("      default: res=0; // \xD1\xE8\xEC\xE2\xEE\xEB, \xE2\xFB\xE2\xEE\xE4\xE8\xEC\xFB\xE9 "
                            "\xEF\xEE \xF3\xEC\xEE\xEB\xF7\xE0\xED\xE8\xFE\r\n"),
            std::string::npos)
      << result.out;
}

TEST(GenerateTest, ListFromStandardInputWhenAbsentOrDash) {
  TempFolder folder;
  const std::string path = folder.Write("list.txt", ListText(kMixedList));
  const std::string fromFile = RunTool({"-f", "array", path}).out;
  EXPECT_EQ(fromFile, Joined(Emit(EmitterKind::MapArray, kMixedList, kDefaultWiring, DisplayMode::Direct).lines));
  EXPECT_EQ(RunTool({"-f", "array"}, ListText(kMixedList)).out, fromFile);
  EXPECT_EQ(RunTool({"-f", "array", "-"}, ListText(kMixedList)).out, fromFile);
  // Lone LF and lone CR end lines as CR LF does.
  EXPECT_EQ(
      RunTool({"-f", "array", "-"}, "048=11111100\n049=01100000\r").out,
      Joined(Emit(EmitterKind::MapArray, {"048=11111100", "049=01100000"}, kDefaultWiring, DisplayMode::Direct).lines));
}

// Generation walks the list's bytes itself; it must take the same entries as the list file reader, and count them
// the same for the array's size.
TEST(GenerateTest, TakesTheEntriesTheListFileReaderTakes) {
  const std::vector<std::string> texts = {
      "",
      "048=11111100",
      "048=11111100\r\n049=01100000",
      "048=11111100\r049=01100000\r",
      "048=11111100\n049=01100000\n",
      "048=11111100\r\n049=0110" + std::string(1, '\0') + "0000\r\n050=11011010\r\n",  // a byte 0 ends the text
      std::string(1, '\0') + "048=11111100\r\n",
      "048=11111100\n\r049=01100000\r\n",  // LF then CR: two line ends, an empty entry between them
      "048=11111100\r\n\r\n",
      "\r\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    for (const EmitterKind format : {EmitterKind::MapArray, EmitterKind::ValueFunction}) {
      const Emitted emitted = Emit(format, ParsePatternListText(text), kDefaultWiring, DisplayMode::Direct);
      const ProgramResult result = RunTool({"-f", FormatName(format)}, text);
      EXPECT_EQ(result.status, emitted.error.empty() ? 0 : 1);
      EXPECT_EQ(result.out, Joined(emitted.lines));
    }
  }
}

// A long list is read a piece at a time: a line end that the end of a piece cuts (CR LF split, a lone CR last), a
// line longer than a piece, and a byte 0 past the first piece must split as the list reader splits them.
TEST(GenerateTest, ALongListSplitsAsTheListFileReaderSplitsItAcrossItsPieces) {
  constexpr std::size_t kPiece = 64 * 1024;
  // Whole entries up to `size` bytes, then one entry whose trailing text fills it exactly.
  const auto filled = [](std::size_t size) {
    std::string text;
    while (text.size() + 40 < size) text += "048=11111100\r\n";
    text += "049=01100000 ";
    text.append(size - text.size(), 'x');
    return text;
  };
  const std::vector<std::string> texts = {
      filled(kPiece - 1) + "\r\n050=11011010\r\n",  // CR last in the first piece, LF first in the next
      filled(kPiece - 1) + "\r050=11011010\r",      // a lone CR last in the first piece
      filled(kPiece) + "\n\r\n050=11011010",        // LF first in the next piece, then an empty entry
      "051=00000001 " + std::string(3 * kPiece, 'y') + "\r\n052=1\r\n",  // a line over three pieces long
      filled(2 * kPiece + 7) + "\r\n053=0" + std::string(1, '\0') + "1\r\n054=11111111\r\n",  // a late byte 0
  };
  TempFolder folder;
  for (const std::string& text : texts) {
    SCOPED_TRACE(std::to_string(text.size()) + " bytes");
    const std::string list = folder.Write("list.txt", text);
    for (const EmitterKind format : {EmitterKind::MapArray, EmitterKind::ValueFunction}) {
      const Emitted emitted = Emit(format, ParsePatternListText(text), kDefaultWiring, DisplayMode::Direct);
      const std::string expected = Joined(emitted.lines);
      const int status = emitted.error.empty() ? 0 : 1;
      const ProgramResult fromFile = RunTool({"-f", FormatName(format), list});
      EXPECT_EQ(fromFile.status, status) << fromFile.err;
      EXPECT_TRUE(fromFile.out == expected);
      const ProgramResult fromInput = RunTool({"-f", FormatName(format)}, text);
      EXPECT_EQ(fromInput.status, status) << fromInput.err;
      EXPECT_TRUE(fromInput.out == expected);
    }
  }
}

// Standard output appended to the list file itself: the list is the one the run began with, not the text it adds.
TEST(GenerateTest, OutputAppendedToTheListItselfTakesTheListAsItWas) {
  TempFolder folder;
  const PatternList list(6000, "049=01100000");  // more than one piece of the list
  const std::string text = ListText(list);
  const std::string path = folder.Write("list.txt", text);
  for (const std::string& input : {std::string("list.txt"), std::string("< list.txt")}) {
    SCOPED_TRACE(input);
    folder.Write("list.txt", text);
    const ProgramResult result = RunProgram(
        "/bin/sh", {"-c", "exec \"$0\" -f switch " + input + " >> list.txt", SEGCODE_GEN_PATH}, {}, folder.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(ReadBytes(path) ==
                text + Joined(Emit(EmitterKind::ValueFunction, list, kDefaultWiring, DisplayMode::Direct).lines));
  }
}

TEST(GenerateTest, WiringOptionGivesTheSlotsBitZeroFirst) {
  struct Case {
    std::vector<std::string> args;
    PortBitMap map;
    Encoding encoding;
  };
  const std::vector<Case> cases = {
      {{"-w", "0abcdefg"}, {{"0", "a", "b", "c", "d", "e", "f", "g"}}, Encoding::Utf8},
      {{"--wiring=hgfedcba"}, {{"h", "g", "f", "e", "d", "c", "b", "a"}}, Encoding::Utf8},
      {{"-w", "10a?Abcc"}, {{"1", "0", "a", "?", "A", "b", "c", "c"}}, Encoding::Utf8},
      // UTF-8 counts characters: the Cyrillic а is one slot, the byte 224, which carries no segment.
      {{"-w",
        "\xD0\xB0"
        "bcdefgh"},
       {{"\xE0", "b", "c", "d", "e", "f", "g", "h"}},
       Encoding::Utf8},
      {{"--encoding", "cp1251", "-w",
        "\xE0"
        "bcdefgh"},
       {{"\xE0", "b", "c", "d", "e", "f", "g", "h"}},
       Encoding::Cp1251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ProgramResult result = RunTool(c.args, ListText(kMixedList));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              Joined(Emit(EmitterKind::ValueFunction, kMixedList, c.map, DisplayMode::Direct).lines, c.encoding));
  }
}

TEST(GenerateTest, RegisterNameIsUsedAsGivenInTheBytesOfTheChosenEncoding) {
  struct Case {
    std::vector<std::string> args;
    std::string registerBytes;  // Windows-1251
    Encoding encoding;
  };
  const std::vector<Case> cases = {
      {{}, "PORTB", Encoding::Utf8},
      {{"-r", "PORTC"}, "PORTC", Encoding::Utf8},
      {{"--register=LATB "}, "LATB ", Encoding::Utf8},
      {{"-r", ""}, "", Encoding::Utf8},
      {{"-r", "\xD0\xA0\xD0\x95\xD0\x93"}, "\xD0\xC5\xC3", Encoding::Utf8},                // РЕГ comes back the same
      {{"-r", "\xE6\x97\xA5"}, "?", Encoding::Utf8},                                       // not in the code page
      {{"--encoding", "cp1251", "-r", "\xD0\xC5\xC3"}, "\xD0\xC5\xC3", Encoding::Cp1251},  // bytes as they are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-f", "port"});
    const ProgramResult result = RunTool(args, ListText(kMixedList));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        result.out,
        Joined(Emit(EmitterKind::PortWrite, kMixedList, kDefaultWiring, DisplayMode::Direct, c.registerBytes).lines,
               c.encoding));
  }
  EXPECT_NE(RunTool({"-f", "port", "-r", "\xD0\xA0\xD0\x95\xD0\x93"}, "049=01100000\r\n").out.find("case 49: РЕГ=0b"),
            std::string::npos);
}

TEST(GenerateTest, SettingsFilePolarityFollowsTheStartUpButtons) {
  struct Case {
    const char* invert;
    const char* noInvert;
    DisplayMode mode;
  };
  // NOInvert is applied last and wins; with neither button selected generation is Direct.
  const std::vector<Case> cases = {
      {"0", "1", DisplayMode::Direct},
      {"1", "0", DisplayMode::Inverse},
      {"1", "1", DisplayMode::Direct},
      {"0", "0", DisplayMode::Direct},
  };
  const PortBitMap stored{{"0", "a", "b", "c", "d", "e", "f", "g"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Invert=") + c.invert + " NOInvert=" + c.noInvert);
    TempFolder folder;
    const std::string settings = folder.Write(
        "SEGCODE.ini", std::string("[PORT2CONFIG]\r\nBIT0=0\r\nBIT1=a\r\nBIT2=b\r\nBIT3=c\r\nBIT4=d\r\nBIT5=e\r\n"
                                   "BIT6=f\r\nBIT7=g\r\n[LED]\r\nInvert=") +
                           c.invert + "\r\nNOInvert=" + c.noInvert + "\r\n");
    const ProgramResult result = RunTool({"-s", settings}, ListText(kMixedList));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, Joined(Emit(EmitterKind::ValueFunction, kMixedList, stored, c.mode).lines));
  }
}

TEST(GenerateTest, CommandLineOverridesTheSettingsFile) {
  TempFolder folder;
  // Inverse, with a wiring that a hand-edited file holds: keys in any case, slots missing or longer than one.
  const std::string settings =
      folder.Write("SEGCODE.ini", "[led]\r\ninvert=1\r\nNOInvert=0\r\n[PORT2CONFIG]\r\nBIT0=h\r\nbit1=gg\r\nBIT7=\r\n");
  const PortBitMap stored{{"h", "gg", "c", "d", "e", "f", "g", ""}};
  const PortBitMap given{{"0", "a", "b", "c", "d", "e", "f", "g"}};
  struct Case {
    std::vector<std::string> args;
    PortBitMap map;
    DisplayMode mode;
  };
  const std::vector<Case> cases = {
      {{"-s", settings}, stored, DisplayMode::Inverse},
      {{"-s", settings, "-d"}, stored, DisplayMode::Direct},
      {{"-s", settings, "-w", "0abcdefg"}, given, DisplayMode::Inverse},
      {{"-w", "0abcdefg", "--settings", settings, "--direct"}, given, DisplayMode::Direct},
      {{"-i", "-d"}, kDefaultWiring, DisplayMode::Direct},  // the last polarity option wins
      {{"-d", "-i"}, kDefaultWiring, DisplayMode::Inverse},
      {{"-di"}, kDefaultWiring, DisplayMode::Inverse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ProgramResult result = RunTool(c.args, ListText(kMixedList));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, Joined(Emit(EmitterKind::ValueFunction, kMixedList, c.map, c.mode).lines));
  }
}

TEST(GenerateTest, FailingEntryLeavesTheLinesBeforeItAndExitsWithOne) {
  struct Case {
    std::vector<std::string> args;
    PatternList list;
    std::string message;
  };
  PatternList longList(5000, "049=01100000");  // more than one piece of standard output before the failure
  longList.push_back("4 9=01100000");
  longList.push_back("050=11011010");
  const std::vector<Case> cases = {
      {{}, {"048=11111100", "A49=01100000", "032=00000000"}, "'A49' is not a valid integer value"},
      {{"-f", "array"}, {"048=11111100", "A49=01100000", "032=00000000"}, "'A49' is not a valid integer value"},
      {{"-f", "port", "--crlf"}, {"", "048=11111100"}, "'' is not a valid integer value"},
      // The Cyrillic А of the code text is shown in the chosen encoding.
      {{},
       {"\xC0"
        "49=01100000"},
       "'\xD0\x90"
       "49' is not a valid integer value"},
      {{"--encoding", "cp1251"},
       {"\xC0"
        "49=01100000"},
       "'\xC0"
       "49' is not a valid integer value"},
      {{"-f", "array"}, longList, "'4 9' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramResult result = RunTool(c.args, ListText(c.list));
    const EmitterKind format = c.args.size() >= 2 && c.args[1] == "array"  ? EmitterKind::MapArray
                               : c.args.size() >= 2 && c.args[1] == "port" ? EmitterKind::PortWrite
                                                                           : EmitterKind::ValueFunction;
    const bool cp1251 = !c.args.empty() && c.args.back() == "cp1251";
    const bool crlf = !c.args.empty() && c.args.back() == "--crlf";
    const Emitted emitted = Emit(format, c.list, kDefaultWiring, DisplayMode::Direct);
    ASSERT_FALSE(emitted.error.empty());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "segcode-gen: " + c.message + "\n");
    EXPECT_EQ(result.out, Joined(emitted.lines, cp1251 ? Encoding::Cp1251 : Encoding::Utf8, crlf));
  }
}

TEST(GenerateTest, FilesThatCannotBeReadExitWithTwoAndTheStorageMessage) {
  TempFolder folder;
  folder.Write("plain", "not a folder");
  std::filesystem::create_directory(folder.File("sub"));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"missing.txt"}, "Cannot open file \"" + folder.File("missing.txt") + "\". No such file or directory"},
      {{"sub"}, "Cannot open file \"" + folder.File("sub") + "\". Is a directory"},
      {{"plain/list.txt"}, "Cannot open file \"" + folder.File("plain/list.txt") + "\". Not a directory"},
      {{"-s", "nowhere/SEGCODE.ini", "-"},
       "Cannot open file \"" + folder.File("nowhere/SEGCODE.ini") + "\". No such file or directory"},
      {{"--check", "missing.txt"},
       "Cannot open file \"" + folder.File("missing.txt") + "\". No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ProgramResult result = RunTool(c.args, "049=01100000\r\n", folder.Path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "segcode-gen: " + c.message + "\n");
    EXPECT_EQ(result.out, "");
  }
}

TEST(GenerateTest, OutputFileReceivesTheWholeText) {
  TempFolder folder;
  const std::string out = folder.Write("segments.h", "old header\r\n");
  const ProgramResult result = RunTool({"-f", "array", "--crlf", "-o", out}, ListText(kMixedList));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadBytes(out), Joined(Emit(EmitterKind::MapArray, kMixedList, kDefaultWiring, DisplayMode::Direct).lines,
                                   Encoding::Utf8, true));
  // A new file in the folder too, named relative to the current folder.
  EXPECT_EQ(RunTool({"--output=new.h", "-f", "port"}, ListText(kMixedList), folder.Path()).status, 0);
  EXPECT_EQ(ReadBytes(folder.File("new.h")),
            Joined(Emit(EmitterKind::PortWrite, kMixedList, kDefaultWiring, DisplayMode::Direct).lines));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"new.h", "segments.h"}));
}

TEST(GenerateTest, OutputFileIsUntouchedWhenGenerationFails) {
  static constexpr char kOld[] = "old \xFF\x00 content\r\nwithout end";
  const std::string old(kOld, sizeof kOld - 1);
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
  };
  const std::vector<Case> cases = {
      {{}, "048=11111100\r\nA49=01100000\r\n", 1},
      {{"-f", "array"}, "048=11111100\r\nA49=01100000\r\n", 1},
      {{"missing.txt"}, "", 2},
      {{"-s", "missing.ini"}, "048=11111100\r\n", 2},
      {{"-w", "abc"}, "048=11111100\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    TempFolder folder;
    const std::string out = folder.Write("segments.h", old);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", out});
    const ProgramResult result = RunTool(args, c.input, folder.Path());
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadBytes(out), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"segments.h"});  // no temporary file left behind
  }
}

TEST(GenerateTest, OutputFileThatCannotBeWrittenExitsWithTwo) {
  TempFolder folder;
  folder.Write("plain", "a file, not a folder");
  std::filesystem::create_directory(folder.File("folder"));
  for (const std::string& name : {std::string("nowhere/out.h"), std::string("plain/out.h"), std::string("folder")}) {
    SCOPED_TRACE(name);
    const ProgramResult result = RunTool({"-o", folder.File(name)}, "049=01100000\r\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.starts_with("segcode-gen: Cannot create file \"" + folder.File(name) + "\". "))
        << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(ReadBytes(folder.File("plain")), "a file, not a folder");
}

TEST(GenerateTest, StandardOutputThatCannotBeWrittenExitsWithTwo) {
  for (const std::string& args : {std::string("--version"), std::string("--preset digits"), std::string("-f array")}) {
    SCOPED_TRACE(args);
    // The shell points standard output at a device that is always full, for root too.
    const ProgramResult result =
        RunProgram("/bin/sh", {"-c", "\"$0\" " + args + " > /dev/full", SEGCODE_GEN_PATH}, "049=01100000\r\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "segcode-gen: Cannot write to standard output. No space left on device\n");
  }
}

// An entry whose code does not convert and whose register digits have no hex form fails for its code: the code is
// read first, in every format, whatever makes the "?" or the odd digit.
TEST(GenerateTest, AConversionErrorWinsOverAMissingHexForm) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"-w", "abcXefgh"}, "A48=11111100\r\n"},
      {{}, "A49=0110000x\r\n"},
      {{}, "A49=011\r\n"},
  };
  for (const auto& [wiring, list] : cases) {
    for (const EmitterKind format : {EmitterKind::ValueFunction, EmitterKind::MapArray, EmitterKind::PortWrite}) {
      SCOPED_TRACE(list + FormatName(format));
      std::vector<std::string> args = wiring;
      args.insert(args.end(), {"--radix", "hex", "-f", FormatName(format)});
      const ProgramResult result = RunTool(args, list);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, "segcode-gen: '" + list.substr(0, 3) + "' is not a valid integer value\n");
    }
  }
}

}  // namespace
}  // namespace segcode::test
