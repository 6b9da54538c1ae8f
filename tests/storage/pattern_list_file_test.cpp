/*
 * Checks both directions between a pattern list and its bytes: first on text in memory, then
 * through files on disk. Parsing accepts several line ends and stops at byte 0, while formatting
 * puts CR LF after every entry, so a file with other line ends changes when it is read and written
 * back. The file tests each work in their own temporary folder and compare raw bytes, so a changed
 * line end cannot go unnoticed. The failure tests compare whole error messages, and those that
 * change the current folder or need an ordinary user's rights run in a child process.
 */
#include "storage/pattern_list_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_support.h"

namespace segcode {
namespace {

using namespace std::string_literals;
using test::ReadBytes;
using test::StorageMessage;
using test::TempFolder;
using test::WriteBytes;

// The text is a std::string because some cases hold byte 0, which would cut a plain C string
// short.
struct ParseCase {
  const char* rule;
  std::string bytes;
  PatternList expected;
};

TEST(PatternListText, SplitsLinesByTheLineEndRules) {
  // Texts with byte 0 need the s suffix, since it keeps the literal's full length. The
  // sixteen-byte cases place a pair across a block edge: 15 letters put CR at offset 15 and LF at
  // 16, which must still count as one line end. In the LF CR case the run CR CR CR LF starts at
  // offset 31: the first CR ends the b entry, the second gives an empty entry, and the last CR LF
  // gives one more.
  const std::vector<ParseCase> cases = {
      {"empty text, empty list", "", {}},
      {"CR LF ends each line", "065=11101110\r\n066=00111110\r\n", {"065=11101110", "066=00111110"}},
      {"LF alone", "065=11101110\n066=00111110\n", {"065=11101110", "066=00111110"}},
      {"CR alone", "065=11101110\r066=00111110\r", {"065=11101110", "066=00111110"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"CR CR is two line ends", "a\r\rb", {"a", "", "b"}},
      {"CR LF CR LF gives an empty entry", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"last line without a line break", "a\r\nb", {"a", "b"}},
      {"a final line break adds no entry", "a\r\n", {"a"}},
      {"a lone line break is one empty entry", "\r\n", {""}},
      {"two LFs are two empty entries", "\n\n", {"", ""}},
      {"byte 0 ends the text inside a line", "ab\r\ncd\0ef\r\ngh\r\n"s, {"ab", "cd"}},
      {"byte 0 right after a line break", "ab\r\n\0cd"s, {"ab"}},
      {"byte 0 first gives an empty list", "\0ab\r\n"s, {}},
      {"blanks and odd forms stay", "  065=1 \t\r\nnot an entry\r\n\t\r\n", {"  065=1 \t", "not an entry", "\t"}},
      {"mixed line ends", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"long lines",
       std::string(40, 'x') + "\r\n" + std::string(17, 'y') + "\nz",
       {std::string(40, 'x'), std::string(17, 'y'), "z"}},
      {"CR LF split across sixteen-byte blocks",
       std::string(15, 'a') + "\r\n" + std::string(31, 'b') + "\r\n",
       {std::string(15, 'a'), std::string(31, 'b')}},
      {"LF CR split across sixteen-byte blocks",
       std::string(15, 'a') + "\n\r" + std::string(14, 'b') + "\r\r\r\n",
       {std::string(15, 'a'), "", std::string(14, 'b'), "", ""}},
      {"byte 0 far into the text",
       std::string(33, 'c') + "\r\nd\0"s + std::string(20, '\n'),
       {std::string(33, 'c'), "d"}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const PatternList list = ParsePatternListText(c.bytes);
    EXPECT_EQ(list, c.expected);
  }
}

TEST(PatternListText, FormatsEveryEntryWithCrLf) {
  EXPECT_EQ(FormatPatternListText({}), "");
  EXPECT_EQ(FormatPatternListText({"065=11101110", "066=00111110"}), "065=11101110\r\n066=00111110\r\n");
  // An empty entry still gets its CR LF, which keeps it apart from an empty list, whose text has
  // no bytes at all.
  EXPECT_EQ(FormatPatternListText({"", " x ", ""}), "\r\n x \r\n\r\n");
}

// A CR LF file holding every byte but 0, CR and LF comes back byte for byte.
TEST(PatternListFile, RoundTripsEveryByteOfACrLfFile) {
  std::string bytes;
  std::string line;
  for (int value = 1; value <= 255; ++value) {
    if (value == '\r' || value == '\n') continue;
    line += static_cast<char>(value);
    // 253 byte values remain once 0, CR and LF are left out, so 21 lines of 12 take 252 of them
    // and the last line holds only byte 255. That makes the 22 entries expected below.
    if (line.size() == 12) {
      bytes += line + "\r\n";
      line.clear();
    }
  }
  bytes += line + "\r\n";
  TempFolder folder;
  WriteBytes(folder / "in.txt", bytes);

  const PatternList list = ReadPatternListFile(folder / "in.txt");
  ASSERT_EQ(list.size(), 22u);
  WritePatternListFile(folder / "out.txt", list);
  EXPECT_EQ(ReadBytes(folder / "out.txt"), bytes);
}

TEST(PatternListFile, ReadsOtherLineEndsAndWritesCrLfBack) {
  TempFolder folder;
  // One file mixes LF, CR and a last line with no line end; writing it back gives all three
  // entries CR LF, so the last one gains a line end it never had.
  WriteBytes(folder / "list.txt", "065=11101110\n066=00111110\r067=10011100");
  const PatternList list = ReadPatternListFile(folder / "list.txt");
  EXPECT_EQ(list, (PatternList{"065=11101110", "066=00111110", "067=10011100"}));
  WritePatternListFile(folder / "list.txt", list);
  EXPECT_EQ(ReadBytes(folder / "list.txt"), "065=11101110\r\n066=00111110\r\n067=10011100\r\n");
}

TEST(PatternListFile, EmptyListIsAnEmptyFileAndBack) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", "old content\r\n");
  WritePatternListFile(folder / "list.txt", {});
  EXPECT_EQ(ReadBytes(folder / "list.txt"), "");
  EXPECT_EQ(ReadPatternListFile(folder / "list.txt"), PatternList{});
}

TEST(PatternListFile, ReplacesAnExistingFileWholly) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", "a much longer old text that must not leave a tail behind\r\n");
  WritePatternListFile(folder / "list.txt", {"1"});
  EXPECT_EQ(ReadBytes(folder / "list.txt"), "1\r\n");
  // The folder must hold nothing but the list, so a leftover temporary file would fail here.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
}

TEST(PatternListFile, LongListsAndLongEntriesAreWrittenWhole) {
  // The text leaves in pieces of a fixed size; entries that straddle a piece, empty entries and one entry longer
  // than a whole piece must all arrive exactly as the one-piece text would have them.
  PatternList list;
  // Every seventh entry, starting with the first, is empty; the others vary in length with the
  // number of digits, so piece boundaries fall at differing places within entries.
  for (int i = 0; i < 60000; ++i) list.push_back(i % 7 == 0 ? "" : std::to_string(i) + "=01100000");
  list.insert(list.begin() + 30000, std::string(600 * 1024, 'x'));
  list.push_back(std::string(300 * 1024, 'y'));
  TempFolder folder;
  WritePatternListFile(folder / "list.txt", list);
  EXPECT_EQ(ReadBytes(folder / "list.txt"), FormatPatternListText(list));
  EXPECT_EQ(ReadPatternListFile(folder / "list.txt"), list);
}

struct FailureCase {
  const char* how;
  std::string path;
  std::string reason;
};

// Creates the file and the folder that the cases rely on, so the caller's temporary folder must
// outlive the use of the paths. Reading and writing share these cases because the system's reason
// is the same for both; only the start of the message differs.
std::vector<FailureCase> FailingPaths(const TempFolder& folder) {
  WriteBytes(folder / "plain.txt", "keep\r\n");
  ::mkdir((folder / "folder").c_str(), 0755);
  return {
      {"missing folder", folder / "missing/list.txt", "No such file or directory"},
      {"path through a regular file", folder / "plain.txt/list.txt", "Not a directory"},
      {"folder in place of the file", folder / "folder", "Is a directory"},
  };
}

TEST(PatternListFile, ReadFailuresNameTheFullPathAndTheReason) {
  TempFolder folder;
  for (const FailureCase& c : FailingPaths(folder)) {
    SCOPED_TRACE(c.how);
    // StorageMessage gives "no error" when nothing is thrown, so a read that wrongly succeeds
    // fails this comparison too. Linux lets a folder be opened for reading, so the "Is a
    // directory" case does not come from a plain read-only open.
    EXPECT_EQ(StorageMessage([&] { ReadPatternListFile(c.path); }), "Cannot open file \"" + c.path + "\". " + c.reason);
  }
  EXPECT_EQ(StorageMessage([&] { ReadPatternListFile(folder / "absent.txt"); }),
            "Cannot open file \"" + (folder / "absent.txt") + "\". No such file or directory");
}

TEST(PatternListFile, WriteFailuresNameTheFullPathAndKeepTheFolder) {
  TempFolder folder;
  for (const FailureCase& c : FailingPaths(folder)) {
    SCOPED_TRACE(c.how);
    EXPECT_EQ(StorageMessage([&] { WritePatternListFile(c.path, {"065=11101110"}); }),
              "Cannot create file \"" + c.path + "\". " + c.reason);
  }
  // The failed write through plain.txt must leave its bytes alone, and none of the failures may
  // add a file or create the missing folder.
  EXPECT_EQ(ReadBytes(folder / "plain.txt"), "keep\r\n");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"folder", "plain.txt"}));
}

// The current folder is changed only inside a child, so the test process keeps its own.
TEST(PatternListFile, RelativePathIsShownAbsolute) {
  TempFolder folder;
  const test::ChildOutcome outcome = test::RunInChild({}, [&] {
    // A failed chdir is returned as text, so it shows up as a mismatch in the output comparison
    // while the child still exits normally.
    if (::chdir(folder.Path().c_str()) != 0) return std::string("chdir failed");
    // The folder sub does not exist, yet the message must show the path with "./sub/.." already
    // folded away, so the expected name is missing.txt directly in the temporary folder.
    return StorageMessage([] { ReadPatternListFile("./sub/../missing.txt"); }) + "|" +
           StorageMessage([] { WritePatternListFile("nowhere/list.txt", {}); });
  });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "Cannot open file \"" + (folder / "missing.txt") + "\". No such file or directory|" +
                                "Cannot create file \"" + (folder / "nowhere/list.txt") +
                                "\". No such file or directory");
}

TEST(PatternListFile, UnreadableFileFailsForAnUnprivilegedUser) {
  TempFolder folder;
  WriteBytes(folder / "secret.txt", "065=11101110\r\n");
  // Mode 0200 grants write to the owner and read to nobody. Root ignores these bits, so the read
  // has to happen in a child without root's powers to be refused.
  ASSERT_EQ(::chmod((folder / "secret.txt").c_str(), 0200), 0);
  const test::ChildOutcome outcome = test::RunInChild(
      {.unprivileged = true}, [&] { return StorageMessage([&] { ReadPatternListFile(folder / "secret.txt"); }); });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "Cannot open file \"" + (folder / "secret.txt") + "\". Permission denied");
}

}  // namespace
}  // namespace segcode
