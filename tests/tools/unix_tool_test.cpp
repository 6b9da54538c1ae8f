// segcode-gen among other programs: pipes and FIFOs as inputs, "-" for standard output, an output that is one of
// its inputs, a file-size limit, and file names that would break a message's line.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_runner.h"

namespace segcode::test {
namespace {

const std::string kList = ListText({"048=11111100", "049=01100000", "050=11011010"});
const std::string kSettings =
    "[PORT2CONFIG]\r\nBIT0=0\r\nBIT1=a\r\nBIT2=b\r\nBIT3=c\r\nBIT4=d\r\nBIT5=e\r\nBIT6=f\r\n"
    "BIT7=g\r\n";
const std::string kTable = "{0x3F, 0x06}\n";

// Runs segcode-gen through the shell, for what only a shell gives: `<(cmd)`, redirections, limits. "$0" is the tool.
ProgramResult RunInShell(const std::string& script, const TempFolder& folder) {
  return RunProgram("/bin/bash", {"-c", script, SEGCODE_GEN_PATH}, {}, folder.Path());
}

TEST(UnixToolTest, PipesAndFifosAreReadAsRegularFilesAre) {
  TempFolder folder;
  folder.Write("list.txt", kList);
  folder.Write("SEGCODE.ini", kSettings);
  folder.Write("font.h", kTable);
  ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
  struct Case {
    std::string fromPipe;  // the command with its input from a pipe or FIFO
    std::string fromFile;  // the same with a regular file
  };
  const std::vector<Case> cases = {
      {"\"$0\" <(cat list.txt)", "\"$0\" list.txt"},
      {"\"$0\" -f array /dev/stdin < <(cat list.txt)", "\"$0\" -f array list.txt"},
      {"cat list.txt > fifo & \"$0\" -f port fifo", "\"$0\" -f port list.txt"},
      {"\"$0\" -s <(cat SEGCODE.ini) list.txt", "\"$0\" -s SEGCODE.ini list.txt"},
      {"\"$0\" --import <(cat font.h)", "\"$0\" --import font.h"},
      {"\"$0\" --show <(cat list.txt)", "\"$0\" --show list.txt"},
      {R"("$0" --check <(printf '1=0\r\n1=1\r\n') 2>&1)", R"(printf '1=0\r\n1=1\r\n' > bad; "$0" --check bad 2>&1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromPipe);
    const ProgramResult expected = RunInShell(c.fromFile, folder);
    ASSERT_FALSE(expected.out.empty());
    const ProgramResult result = RunInShell(c.fromPipe, folder);
    EXPECT_EQ(result.status, expected.status) << result.err;
    EXPECT_EQ(result.err, expected.err);
    // --check names its input, which is all that differs.
    std::string out = result.out;
    for (std::size_t at; (at = out.find("/dev/fd/")) != std::string::npos;)
      out.replace(at, out.find(':', at) - at, "bad");
    EXPECT_EQ(out, expected.out);
  }
}

TEST(UnixToolTest, AFolderIsNoInput) {
  TempFolder folder;
  const ProgramResult result = RunTool({folder.Path()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "segcode-gen: Cannot open file \"" + folder.Path() + "\". Is a directory\n");
}

TEST(UnixToolTest, DashAsOutputIsStandardOutput) {
  TempFolder folder;
  const std::string list = folder.Write("list.txt", kList);
  for (const std::vector<std::string>& args : {std::vector<std::string>{list},
                                               {"--show", list},
                                               {"--preset", "hex"},
                                               {"--import", folder.Write("f.h", kTable)}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const ProgramResult expected = RunTool(args, "", folder.Path());
    std::vector<std::string> withDash = args;
    withDash.insert(withDash.end(), {"-o", "-"});
    const ProgramResult result = RunTool(withDash, "", folder.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected.out);
    EXPECT_FALSE(folder.Exists("-"));
  }
}

// Every way of naming an input as the output: the same name, another spelling, a symbolic link, a hard link, the
// file that standard input reads. The run is refused before anything is written.
TEST(UnixToolTest, AnOutputThatIsAnInputIsAUsageErrorAndNothingIsWritten) {
  TempFolder folder;
  const std::string list = folder.Write("list.txt", kList);
  const std::string settings = folder.Write("SEGCODE.ini", kSettings);
  const std::string table = folder.Write("font.h", kTable);
  std::filesystem::create_symlink("list.txt", folder.File("link.txt"));
  std::filesystem::create_hard_link(list, folder.File("hard.txt"));
  std::filesystem::create_symlink("font.h", folder.File("table-link.h"));
  struct Case {
    std::string script;
    std::string message;
  };
  const auto list_ = [](const std::string& out, const std::string& in) {
    return "the output '" + out + "' is the same file as the list '" + in + "'";
  };
  const std::vector<Case> cases = {
      {"\"$0\" -o list.txt list.txt", list_("list.txt", "list.txt")},
      {"\"$0\" -f array -o ./list.txt list.txt", list_("./list.txt", "list.txt")},
      {"\"$0\" --show -o list.txt list.txt", list_("list.txt", "list.txt")},
      {"\"$0\" -o link.txt list.txt", list_("link.txt", "list.txt")},
      {"\"$0\" -o list.txt link.txt", list_("list.txt", "link.txt")},
      {"\"$0\" -o hard.txt list.txt", list_("hard.txt", "list.txt")},
      {"\"$0\" -o list.txt < list.txt", list_("list.txt", "<stdin>")},
      {"\"$0\" -o list.txt - < hard.txt", list_("list.txt", "<stdin>")},
      {"\"$0\" -s SEGCODE.ini -o SEGCODE.ini list.txt",
       "the output 'SEGCODE.ini' is the same file as the settings file 'SEGCODE.ini'"},
      {"\"$0\" --import font.h -o table-link.h", "the output 'table-link.h' is the same file as the table 'font.h'"},
      {"\"$0\" --import - -o font.h < font.h", "the output 'font.h' is the same file as the table '<stdin>'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ProgramResult result = RunInShell(c.script, folder);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(
        result.err.starts_with("segcode-gen: " + c.message + "; it would be replaced by what is read from it\n"))
        << result.err;
    EXPECT_EQ(ReadBytes(list), kList);
    EXPECT_EQ(ReadBytes(settings), kSettings);
    EXPECT_EQ(ReadBytes(table), kTable);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"SEGCODE.ini", "font.h", "hard.txt", "link.txt", "list.txt", "table-link.h"}));
  }
  // Outputs that are no input: a new file, a copy, and /dev/null, which is a device however often it is named.
  folder.Write("copy.txt", kList);
  for (const std::string& script : {std::string("\"$0\" -o new.h list.txt"), std::string("\"$0\" -o copy.txt list.txt"),
                                    std::string("\"$0\" -o /dev/null /dev/null < /dev/null")}) {
    SCOPED_TRACE(script);
    const ProgramResult result = RunInShell(script, folder);
    EXPECT_EQ(result.status, 0) << result.err;
  }
}

// Past the limit a write fails with EFBIG: the failure is reported on one line, the old text stays and no temporary
// file is left. Without the program's own care the signal would end it silently.
TEST(UnixToolTest, AFileSizeLimitIsReportedAndKeepsTheOldFile) {
  struct sigaction current {};
  ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &current), 0);
  ASSERT_NE(current.sa_handler, SIG_IGN) << "the shell would inherit the ignored signal and prove nothing";
  TempFolder folder;
  folder.Write("list.txt", ListText(std::vector<std::string>(2000, "049=01100000")));
  const std::string old = "old text\n";
  for (const std::string& args :
       {std::string("-o segments.h list.txt"), std::string("--show -o segments.h list.txt")}) {
    SCOPED_TRACE(args);
    folder.Write("segments.h", old);
    // ulimit counts blocks of 1024 bytes: the text is far longer than 8 KiB.
    const ProgramResult result = RunInShell("ulimit -f 8; exec \"$0\" " + args, folder);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.starts_with("segcode-gen: ")) << result.err;
    EXPECT_NE(result.err.find("Cannot write file \"" + folder.File("segments.h") + "\". File too large"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
    EXPECT_EQ(folder.Read("segments.h"), old);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"list.txt", "segments.h"}));
  }
}

TEST(UnixToolTest, ControlCharactersOfANameAreEscapedSoTheMessageIsOneLine) {
  TempFolder folder;
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string missing = folder.File("a\nb\tc\x1b[2Jd");
  const std::string shown = folder.File(R"(a\nb\tc\x1b[2Jd)");
  const std::string bad = folder.Write("x\ry.txt", "A49=01100000\r\n");
  const std::vector<Case> cases = {
      {{missing}, "segcode-gen: Cannot open file \"" + shown + "\". No such file or directory\n"},
      {{"-s", missing, "-"}, "segcode-gen: Cannot open file \"" + shown + "\". No such file or directory\n"},
      {{"--check", bad}, folder.File("x\\ry.txt") + ":1: 'A49' is not a valid integer value\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ProgramResult result = RunTool(c.args);
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.err, c.err);
  }
}

}  // namespace
}  // namespace segcode::test
