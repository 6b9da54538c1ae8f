#include "storage/safe_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "storage/pattern_list_file.h"
#include "storage/storage_error.h"
#include "test_support.h"

namespace segcode {
namespace {

using test::ChildOutcome;
using test::ModeBits;
using test::ReadBytes;
using test::RunInChild;
using test::StorageMessage;
using test::TempFolder;
using test::WriteBytes;

TEST(ReplaceFileContents, KeepsThePermissionBitsOfTheOldFile) {
  TempFolder folder;
  for (const int mode : {0600, 0640, 0755, 0444}) {
    SCOPED_TRACE(mode);
    const std::string path = folder / "file.txt";
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
    // Root may replace a read-only file; the bits must still be the old ones afterwards.
    if (::geteuid() != 0 && mode == 0444) continue;
    ReplaceFileContents(path, "new");
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(ModeBits(path), mode);
    ::unlink(path.c_str());
  }
}

TEST(ReplaceFileContents, NewFileTakesTheUsualModeUnderTheUmask) {
  TempFolder folder;
  const mode_t mask = ::umask(022);
  ReplaceFileContents(folder / "new.txt", "x");
  ::umask(mask);
  EXPECT_EQ(ModeBits(folder / "new.txt"), 0644);
}

TEST(ReplaceFileContents, FollowsSymbolicLinksToTheirTarget) {
  TempFolder folder;
  ASSERT_EQ(::mkdir((folder / "real").c_str(), 0777), 0);
  WriteBytes(folder / "real/target.txt", "old");
  ASSERT_EQ(::symlink("real/target.txt", (folder / "relative-link").c_str()), 0);
  ASSERT_EQ(::symlink((folder / "relative-link").c_str(), (folder / "link-to-link").c_str()), 0);

  ReplaceFileContents(folder / "link-to-link", "new");

  struct stat info {};
  ASSERT_EQ(::lstat((folder / "link-to-link").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(::lstat((folder / "relative-link").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadBytes(folder / "real/target.txt"), "new");
  // The temporary file lived beside the target, and is gone.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link-to-link", "real", "relative-link"}));
}

TEST(ReplaceFileContents, DanglingLinkCreatesItsTarget) {
  TempFolder folder;
  ASSERT_EQ(::symlink("made.txt", (folder / "link").c_str()), 0);
  ReplaceFileContents(folder / "link", "made");
  EXPECT_EQ(ReadBytes(folder / "made.txt"), "made");
}

TEST(ReplaceFileContents, LinkLoopIsRefused) {
  TempFolder folder;
  ASSERT_EQ(::symlink("b", (folder / "a").c_str()), 0);
  ASSERT_EQ(::symlink("a", (folder / "b").c_str()), 0);
  EXPECT_EQ(StorageMessage([&] { ReplaceFileContents(folder / "a", "x"); }),
            "Cannot create file \"" + (folder / "a") + "\". Too many levels of symbolic links");
}

// Devices cannot be renamed over; they are written into and stay what they are.
TEST(ReplaceFileContents, WritesIntoADeviceInPlace) {
  ReplaceFileContents("/dev/null", "discarded");
  struct stat info {};
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(ReplaceFileContents, ReadOnlyFileIsRefusedForAnUnprivilegedUser) {
  TempFolder folder;
  // The folder itself is writable for everyone, so only the explicit check stops a rename over the file.
  const std::string path = folder / "locked.txt";
  WriteBytes(path, "old\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const ChildOutcome outcome =
      RunInChild({.dropToNobody = true}, [&] { return StorageMessage([&] { WritePatternListFile(path, {"new"}); }); });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "Cannot create file \"" + path + "\". Permission denied");
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"locked.txt"});
}

TEST(ReplaceFileContents, ReadOnlyFolderIsRefusedForAnUnprivilegedUser) {
  TempFolder folder;
  const std::string locked = folder / "locked";
  ASSERT_EQ(::mkdir(locked.c_str(), 0777), 0);
  WriteBytes(locked + "/writable.txt", "old\r\n");
  ASSERT_EQ(::chmod((locked + "/writable.txt").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  const ChildOutcome outcome = RunInChild({.dropToNobody = true}, [&] {
    return StorageMessage([&] { WritePatternListFile(locked + "/new.txt", {"x"}); }) + "|" +
           StorageMessage([&] { WritePatternListFile(locked + "/writable.txt", {"x"}); });
  });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "Cannot create file \"" + locked + "/new.txt\". Permission denied|" +
                                "Cannot create file \"" + locked + "/writable.txt\". Permission denied");
  EXPECT_EQ(ReadBytes(locked + "/writable.txt"), "old\r\n");
}

TEST(ReplaceFileContents, WriteCutShortIsAStreamErrorAndKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder / "list.txt";
  const std::string old = "065=11101110\r\n";
  WriteBytes(path, old);
  const PatternList big(1000, "066=00111110");
  const ChildOutcome outcome =
      RunInChild({.fileSizeLimit = 4096}, [&] { return StorageMessage([&] { WritePatternListFile(path, big); }); });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "Stream write error");
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
}

// A writer killed at any moment leaves either the whole old text or the whole new one.
TEST(ReplaceFileContents, SurvivesBeingKilledAtRandomMoments) {
  TempFolder folder;
  const std::string path = folder / "list.txt";
  const PatternList first(150, "065=11101110");
  const PatternList second(90, "066=00111110");
  const std::string firstText = FormatPatternListText(first);
  const std::string secondText = FormatPatternListText(second);
  WriteBytes(path, firstText);

  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int sawFirst = 0;
  int sawSecond = 0;
  for (int round = 0; round < 100; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned n = 0;; ++n) {
        try {
          WritePatternListFile(path, n % 2 == 0 ? second : first);
        } catch (...) {
          ::_exit(1);
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own in round " << round;
    const std::string now = ReadBytes(path);
    ASSERT_TRUE(now == firstText || now == secondText) << "round " << round << " left " << now.size() << " bytes";
    (now == firstText ? sawFirst : sawSecond)++;
  }
  // Both outcomes occur, or the kills all landed before the first rename and proved little.
  EXPECT_GT(sawSecond, 0);
}

}  // namespace
}  // namespace segcode
