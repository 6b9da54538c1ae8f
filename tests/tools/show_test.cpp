// --show: the patterns drawn in the terminal, compared with figures drawn by hand.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "program_runner.h"

namespace segcode::test {
namespace {

// Drawn by hand: the digits 0 to 9, as the digits preset lists them, fit one row of 80 columns.
constexpr char kDigitsAscii[] = R"( ---             ---     ---             ---     ---     ---     ---     ---
|   |       |       |       |   |   |   |       |           |   |   |   |   |
                 ---     ---     ---     ---     ---             ---     ---
|   |       |   |           |       |       |   |   |       |   |   |       |
 ---             ---     ---             ---     ---             ---     ---
48 0    49 1    50 2    51 3    52 4    53 5    54 6    55 7    56 8    57 9
)";

TEST(ShowTest, DigitsPresetInAsciiIsTheHandDrawnFigure) {
  const std::string digits = RunTool({"--preset", "digits"}).out;
  const ProgramResult result = RunTool({"--show", "--encoding", "cp1251"}, digits);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, kDigitsAscii);
  // Wiring, polarity, format and radix do not change the drawing: it shows segments, not register bits.
  EXPECT_EQ(
      RunTool({"--show", "--encoding=cp1251", "-i", "-w", "0abcdefg", "-f", "array", "--radix", "hex"}, digits).out,
      kDigitsAscii);
}

TEST(ShowTest, Utf8StrokesThePointAndTheLabelsCharacters) {
  // 8 with its point, the blank, the Cyrillic А (code 192), DEL and the code page's unassigned 0x98 (control
  // characters: no character in the label), a digit other than 1 (dark), and a code without a character.
  const std::string list = ListText(
      {"056=11111111", "032=00000000", "192=11101110", "127=00000001", "152=01100000", "051=1111x01x", "-05=00000010"});
  const ProgramResult result = RunTool({"--show"}, list);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            " ━━━             ━━━                     ━━━\n"
            "┃   ┃           ┃   ┃               ┃       ┃\n"
            " ━━━             ━━━                     ━━━     ━━━\n"
            "┃   ┃           ┃   ┃               ┃       ┃\n"
            " ━━━ ●                       ●           ━━━\n"
            "56 8    32      192 А   127     152     51 3    -5\n");
  const ProgramResult cp1251 = RunTool({"--show", "--encoding", "cp1251"}, "192=11101110\r\n");
  EXPECT_EQ(cp1251.out.substr(cp1251.out.rfind('\n', cp1251.out.size() - 2) + 1), "192 \xC0\n");
}

TEST(ShowTest, FiguresThatDoNotFitWrapToTheNextRow) {
  std::vector<std::string> entries(12, "045=00000010");  // the minus sign, twelve times
  const ProgramResult result = RunTool({"--show", "--encoding", "cp1251", "--crlf"}, ListText(entries));
  const std::string row =
      "\r\n\r\n ---     ---     ---     ---     ---     ---     ---     ---     ---     ---\r\n\r\n"
      "\r\n45 -    45 -    45 -    45 -    45 -    45 -    45 -    45 -    45 -    45 -\r\n";
  EXPECT_EQ(result.out, row + "\r\n\r\n\r\n ---     ---\r\n\r\n\r\n45 -    45 -\r\n");
  // A list that does not convert stops with the conversion error; an empty one draws nothing.
  EXPECT_EQ(RunTool({"--show"}, "A49=01100000\r\n").status, 1);
  EXPECT_EQ(RunTool({"--show"}, "").out, "");
}

// Standard output on a terminal: 29 columns hold three figures (four need 30); fewer columns than one figure still
// give one a row. The terminal turns LF into CR LF.
TEST(ShowTest, ATerminalsWidthDecidesHowManyStandSideBySide) {
  struct Case {
    unsigned short columns;
    std::string out;
  };
  const std::vector<Case> cases = {
      {29,
       "\r\n\r\n ---     ---     ---\r\n\r\n\r\n45 -    45 -    45 -\r\n"
       "\r\n\r\n\r\n ---\r\n\r\n\r\n45 -\r\n"},
      {3,
       "\r\n\r\n ---\r\n\r\n\r\n45 -\r\n\r\n\r\n\r\n ---\r\n\r\n\r\n45 -\r\n"
       "\r\n\r\n\r\n ---\r\n\r\n\r\n45 -\r\n\r\n\r\n\r\n ---\r\n\r\n\r\n45 -\r\n"},
  };
  TempFolder folder;
  const std::string list = folder.Write("list.txt", ListText(std::vector<std::string>(4, "045=00000010")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slaveName = ptsname(master);
    winsize size{};
    size.ws_col = c.columns;
    size.ws_row = 24;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
      if (slave < 0 || ioctl(slave, TIOCSWINSZ, &size) != 0 || dup2(slave, STDOUT_FILENO) < 0) _exit(126);
      execl(SEGCODE_GEN_PATH, SEGCODE_GEN_PATH, "--show", "--encoding", "cp1251", list.c_str(), nullptr);
      _exit(127);
    }
    std::string out;
    char buffer[4096];
    for (;;) {
      const ssize_t count = read(master, buffer, sizeof buffer);
      if (count > 0) {
        out.append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        break;  // EIO once the program has closed its side
      }
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(out, c.out);
  }
}

// The drawing leaves row by row: an entry that does not convert stops it after the rows before it on standard
// output, and an output file keeps its old text. A byte 0 ends the list, however late it comes.
TEST(ShowTest, StopsAtAFailingEntryAfterTheRowsBeforeItAndEndsAtAByteZero) {
  const ProgramResult failed =
      RunTool({"--show", "--encoding", "cp1251"}, ListText({"045=1", "045=1", "A49=01100000", "045=1"}));
  // At 80 columns the ten figures of a row are not full yet, so nothing of the row with the failing entry leaves.
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "segcode-gen: 'A49' is not a valid integer value\n");
  const std::string full = ListText(std::vector<std::string>(10, "045=1"));
  const ProgramResult afterRow = RunTool({"--show", "--encoding", "cp1251"}, full + ListText({"A49=0"}));
  EXPECT_EQ(afterRow.status, 1);
  EXPECT_EQ(afterRow.out, RunTool({"--show", "--encoding", "cp1251"}, full).out);
  EXPECT_FALSE(afterRow.out.empty());
  TempFolder folder;
  const std::string out = folder.Write("drawing.txt", "kept");
  EXPECT_EQ(RunTool({"--show", "-o", out}, full + ListText({"A49=0"})).status, 1);
  EXPECT_EQ(ReadBytes(out), "kept");

  const std::string longList = ListText(std::vector<std::string>(7000, "045=00000010"));  // over 64 KiB
  const ProgramResult zero =
      RunTool({"--show", "--encoding", "cp1251"}, longList + std::string(1, '\0') + ListText({"A49=0"}));
  EXPECT_EQ(zero.status, 0) << zero.err;
  EXPECT_EQ(zero.out, RunTool({"--show", "--encoding", "cp1251"}, longList).out);
}

}  // namespace
}  // namespace segcode::test
