#include "storage/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "storage/pattern_list_file.h"
#include "storage/replacement_calls.h"
#include "support/temp_folder.h"
#include "support/test_support.h"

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
  // The setuid and setgid bits are the ones that a write by anyone but root clears.
  for (const int mode : {0600, 0640, 0755, 0444, 02755, 01644, 04755}) {
    SCOPED_TRACE(mode);
    // Root may replace a read-only file; the bits must still be the old ones afterwards.
    if (::geteuid() != 0 && mode == 0444) continue;
    const std::string path = folder / ("file-" + std::to_string(mode) + ".txt");
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
    ASSERT_EQ(ModeBits(path), mode);
    ReplaceFileContents(path, "new");
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(ModeBits(path), mode);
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
      RunInChild({.unprivileged = true}, [&] { return StorageMessage([&] { WritePatternListFile(path, {"new"}); }); });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "Cannot create file \"" + path + "\". Permission denied");
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"locked.txt"});
}

TEST(ReplaceFileContents, NewFileInAReadOnlyFolderIsRefusedForAnUnprivilegedUser) {
  TempFolder folder;
  const std::string locked = folder / "locked";
  ASSERT_EQ(::mkdir(locked.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  const ChildOutcome outcome = RunInChild({.unprivileged = true}, [&] {
    return StorageMessage([&] { WritePatternListFile(locked + "/new.txt", {"x"}); });
  });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "Cannot create file \"" + locked + "/new.txt\". Permission denied");
  ASSERT_EQ(::chmod(locked.c_str(), 0777), 0);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"locked"});
  EXPECT_TRUE(std::filesystem::is_empty(locked));
}

// A folder that may not be written takes no temporary file, but a file in it that may be written is written in
// place: the same file, its bits and owner untouched, with the whole new text.
TEST(ReplaceFileContents, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
  TempFolder folder;
  const std::string locked = folder / "locked";
  ASSERT_EQ(::mkdir(locked.c_str(), 0777), 0);
  const std::string path = locked + "/writable.txt";
  WriteBytes(path, "a much longer old text than the new one\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  const ChildOutcome outcome = RunInChild({.unprivileged = true}, [&] {
    return StorageMessage([&] { WritePatternListFile(path, {"065=11101110", "066=00111110"}); });
  });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "no error");
  EXPECT_EQ(ReadBytes(path), "065=11101110\r\n066=00111110\r\n");
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ModeBits(path), 0666);
  ASSERT_EQ(::chmod(locked.c_str(), 0777), 0);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"locked"});
}

// In a sticky folder someone else's file cannot be renamed over even where it may be written; it is written in
// place. (Run by the folder's owner, the usual rename does it; either way the write succeeds.)
TEST(ReplaceFileContents, WritableFileOfAnotherUserInAStickyFolderIsWritten) {
  TempFolder folder;
  const std::string sticky = folder / "sticky";
  ASSERT_EQ(::mkdir(sticky.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
  const std::string path = sticky + "/shared.txt";
  WriteBytes(path, "old text\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  const ChildOutcome outcome = RunInChild(
      {.unprivileged = true}, [&] { return StorageMessage([&] { WritePatternListFile(path, {"065=11101110"}); }); });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "no error");
  EXPECT_EQ(ReadBytes(path), "065=11101110\r\n");
  EXPECT_EQ(ModeBits(path), 0666);
  EXPECT_EQ(std::vector<std::string>{"shared.txt"}, [&] {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(sticky)) names.push_back(item.path().filename());
    return names;
  }());
}

// Writing in place starts only once the whole text is there, so a text that fails to form leaves the old file.
TEST(ReplaceFileContents, FailedTextLeavesAFileWrittenInPlaceAsItWas) {
  TempFolder folder;
  const std::string locked = folder / "locked";
  ASSERT_EQ(::mkdir(locked.c_str(), 0777), 0);
  const std::string path = locked + "/writable.txt";
  WriteBytes(path, "old\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);

  const ChildOutcome outcome = RunInChild({.unprivileged = true}, [&] {
    int calls = 0;
    ReplaceFileContentsWith(path, [&calls]() -> std::string_view {
      if (++calls == 3) throw std::bad_alloc();
      return "piece\r\n";
    });
    return std::string("no error");
  });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "exception: std::bad_alloc");
  EXPECT_EQ(ReadBytes(path), "old\r\n");
}

// A write that fails names the file and the system's reason, and the old text stays whole: under a file-size
// limit the temporary file is cut short and removed, and a file written in place has its whole length reserved
// before its old text is touched.
TEST(ReplaceFileContents, FailedWriteNamesTheFileAndTheReasonAndKeepsTheOldText) {
  struct Case {
    const char* name;
    bool inPlace;
  };
  for (const Case& c : {Case{"temporary file beside the target", false}, Case{"written in place", true}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string place = folder / "place";
    ASSERT_EQ(::mkdir(place.c_str(), 0777), 0);
    const std::string path = place + "/list.txt";
    const std::string old = "065=11101110\r\n";
    WriteBytes(path, old);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    if (c.inPlace) {
      ASSERT_EQ(::chmod(place.c_str(), 0555), 0);
    }
    const PatternList big(1000, "066=00111110");
    const ChildOutcome outcome = RunInChild({.unprivileged = c.inPlace, .fileSizeLimit = 4096},
                                            [&] { return StorageMessage([&] { WritePatternListFile(path, big); }); });
    ASSERT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.output, "Cannot write file \"" + path + "\". File too large");
    EXPECT_EQ(ReadBytes(path), old);
    ASSERT_EQ(::chmod(place.c_str(), 0777), 0);
    EXPECT_EQ(std::filesystem::directory_iterator(place)->path().filename(), "list.txt");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place), std::filesystem::directory_iterator()), 1);
  }
}

TEST(ReplaceFileContents, FullDeviceNamesTheFileAndTheReason) {
  EXPECT_EQ(StorageMessage([] { ReplaceFileContents("/dev/full", "text"); }),
            "Cannot write file \"/dev/full\". No space left on device");
}

// A writer that failed once stays failed: neither a later piece nor a Commit may put a text with a hole in place.
TEST(FileReplacement, WriteAndCommitAfterAShortWriteThrow) {
  TempFolder folder;
  const std::string path = folder / "list.txt";
  WriteBytes(path, "old\r\n");
  const ChildOutcome outcome = RunInChild({.fileSizeLimit = 4096}, [&] {
    FileReplacement replacement(path);
    std::string messages = StorageMessage([&] { replacement.Write(std::string(8192, 'x')); });
    messages += "|" + StorageMessage([&] { replacement.Write("y"); });
    messages += "|" + StorageMessage([&] { replacement.Commit(); });
    return messages;
  });
  ASSERT_EQ(outcome.exitCode, 0);
  const std::string failure = "Cannot write file \"" + path + "\". File too large";
  EXPECT_EQ(outcome.output, failure + "|" + failure + "|" + failure);
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
}

// Names up to the system's limits can be written, though the usual temporary name beside them would be too long.
TEST(ReplaceFileContents, WritesNamesAndPathsAtTheSystemsLimits) {
  struct Case {
    const char* name;
    std::size_t nameLength;
    std::size_t pathLength;  // 0: the name straight in the test folder
    bool exists;
  };
  for (const Case& c :
       {Case{"255-byte name, new", 255, 0, false}, Case{"255-byte name, existing", 255, 0, true},
        Case{"4095-byte path, short name", 8, 4095, true}, Case{"4095-byte path, 255-byte name", 255, 4095, false}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string place = folder.Path();
    if (c.pathLength != 0) {
      // Folders of up to 200 bytes until only the last one and the name are left to fill the length exactly.
      while (place.size() + 1 + 200 + 1 + c.nameLength < c.pathLength) {
        place += "/" + std::string(200, 'd');
        ASSERT_EQ(::mkdir(place.c_str(), 0777), 0);
      }
      place += "/" + std::string(c.pathLength - place.size() - 2 - c.nameLength, 'e');
      ASSERT_EQ(::mkdir(place.c_str(), 0777), 0);
    }
    const std::string path = place + "/" + std::string(c.nameLength - 4, 'n') + ".txt";
    if (c.pathLength != 0) {
      ASSERT_EQ(path.size(), c.pathLength);
    }
    if (c.exists) {
      WriteBytes(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    }
    EXPECT_EQ(StorageMessage([&] { WritePatternListFile(path, {"065=11101110"}); }), "no error");
    EXPECT_EQ(ReadPatternListFile(path), PatternList{"065=11101110"});
    if (c.exists) {
      EXPECT_EQ(ModeBits(path), 0640);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place), std::filesystem::directory_iterator()), 1)
        << "a temporary file was left behind";
  }
}

// Only a regular file can be replaced with the promise of old text or whole new text; a FIFO that has a reader and
// a socket are refused and stay what they were.
TEST(ReplaceFileContents, FifoWithAReaderAndSocketAreRefusedAndKept) {
  TempFolder folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const std::string socketPath = folder / "socket";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);

  struct Case {
    std::string path;
    mode_t kind;
  };
  for (const Case& c : {Case{fifo, S_IFIFO}, Case{socketPath, S_IFSOCK}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(StorageMessage([&] { WritePatternListFile(c.path, {"x"}); }),
              "Cannot create file \"" + c.path + "\". No such device or address");
    struct stat info {};
    ASSERT_EQ(::lstat(c.path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
  }
  char byte = 0;
  EXPECT_EQ(::read(reader, &byte, 1), 0) << "something was written into the FIFO";
  ::close(reader);
  ::close(listener);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fifo", "socket"}));
}

// Two replacements of one file at work together: the first one's clean-up must leave the second one's temporary
// file alone (it is locked), so the second can still put its text in place.
TEST(FileReplacement, ASecondWriterKeepsItsTemporaryFileWhileTheFirstCommits) {
  TempFolder folder;
  const std::string path = folder / "list.txt";
  WriteBytes(path, "old\r\n");
  FileReplacement first(path);
  FileReplacement second(path);
  first.Write("first\r\n");
  second.Write("second\r\n");
  first.Commit();
  EXPECT_EQ(ReadBytes(path), "first\r\n");
  EXPECT_EQ(folder.Names().size(), 2U) << "the second writer's temporary file must survive";
  EXPECT_EQ(StorageMessage([&] { second.Commit(); }), "no error");
  EXPECT_EQ(ReadBytes(path), "second\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
}

// Without root's powers a file keeps its owner only because the writer owns it; root hands the new file back to
// the old owner.
TEST(ReplaceFileContents, RootKeepsTheOwnerOfAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  TempFolder folder;
  const std::string path = folder / "theirs.txt";
  WriteBytes(path, "old");
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ReplaceFileContents(path, "new");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534U);
  EXPECT_EQ(info.st_gid, 65534U);
  EXPECT_EQ(ReadBytes(path), "new");
}

TEST(FileReplacement, WithoutCommitLeavesTheTargetAndNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder / "list.txt";
  WriteBytes(path, "old\r\n");
  {
    FileReplacement replacement(path);
    replacement.Write("new text that is never committed\r\n");
    EXPECT_EQ(folder.Names().size(), 2U) << "the text goes to a temporary file beside the target";
  }
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
}

TEST(FileReplacement, PiecesArriveWholeAtCommit) {
  TempFolder folder;
  const std::string path = folder / "out.txt";
  FileReplacement replacement(path);
  replacement.Write("first ");
  replacement.Write("");
  replacement.Write("second");
  EXPECT_FALSE(folder.Exists("out.txt"));
  replacement.Commit();
  EXPECT_EQ(ReadBytes(path), "first second");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.txt"});
}

// A producer that throws (memory running out while a huge entry is formed) must not leave its temporary file in
// the user's folder.
TEST(ReplaceFileContents, ThrowingProducerLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder / "list.txt";
  WriteBytes(path, "old\r\n");
  int calls = 0;
  EXPECT_THROW(ReplaceFileContentsWith(path,
                                       [&calls]() -> std::string_view {
                                         if (++calls == 2) throw std::bad_alloc();
                                         return "piece\r\n";
                                       }),
               std::bad_alloc);
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
}

// Puts recording stand-ins in place of the replacement's system calls for the life of a test.
class WatchedCalls final {
 public:
  WatchedCalls() : m_saved(CurrentReplacementCalls()) {
    CurrentReplacementCalls().fsync = [this](int fd) {
      struct stat info {};
      ::fstat(fd, &info);
      // What the file holds at its flush (the descriptor is write-only, so it is opened again to be read): a flush
      // before the last write would not cover the whole text.
      events.push_back(S_ISDIR(info.st_mode)
                           ? "fsync folder"
                           : "fsync file holding '" + ReadBytes("/proc/self/fd/" + std::to_string(fd)) + "'");
      return failFsync ? (errno = EIO, -1) : ::fsync(fd);
    };
    CurrentReplacementCalls().renameat = [this](int folder, const char* from, const char* to) {
      events.push_back(std::string("rename to ") + to);
      if (renameError != 0) {
        errno = renameError;
        return -1;
      }
      return ::renameat(folder, from, folder, to);
    };
  }
  WatchedCalls(const WatchedCalls&) = delete;
  WatchedCalls& operator=(const WatchedCalls&) = delete;
  ~WatchedCalls() { CurrentReplacementCalls() = m_saved; }

  std::vector<std::string> events;
  bool failFsync = false;
  int renameError = 0;

 private:
  ReplacementCalls m_saved;
};

TEST(ReplaceFileContents, FlushesTheWholeTextBeforeTheRenameAndTheFolderAfter) {
  TempFolder folder;
  WriteBytes(folder / "list.txt", "old\r\n");
  WatchedCalls calls;
  ReplaceFileContentsWith(folder / "list.txt", [n = 0]() mutable -> std::string_view {
    return ++n == 1 ? "one " : n == 2 ? "two" : "";
  });
  EXPECT_EQ(calls.events,
            (std::vector<std::string>{"fsync file holding 'one two'", "rename to list.txt", "fsync folder"}));
}

// A failed flush of the text is a write error, a refused rename a create error; either way the old text stays and
// the temporary file goes.
TEST(ReplaceFileContents, FailedFlushOrRenameNamesTheReasonAndKeepsTheOldFile) {
  struct Case {
    const char* what;
    bool failFsync;
    int renameError;
    std::string message;
    std::vector<std::string> events;
  };
  TempFolder folder;
  const std::string path = folder / "list.txt";
  const Case cases[] = {
      {"flush", true, 0, "Cannot write file \"" + path + "\". Input/output error", {"fsync file holding 'new'"}},
      {"rename",
       false,
       EXDEV,
       "Cannot create file \"" + path + "\". Invalid cross-device link",
       {"fsync file holding 'new'", "rename to list.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(path, "old\r\n");
    WatchedCalls calls;
    calls.failFsync = c.failFsync;
    calls.renameError = c.renameError;
    EXPECT_EQ(StorageMessage([&] { ReplaceFileContents(path, "new"); }), c.message);
    EXPECT_EQ(calls.events, c.events);
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
  }
}

// A Commit that failed spoils the replacement: trying again, even once the cause is gone, throws and keeps the old
// text, for the text on disk was never confirmed whole.
TEST(FileReplacement, CommitAfterAFailedOneThrowsAndKeepsTheOldText) {
  TempFolder folder;
  const std::string path = folder / "list.txt";
  WriteBytes(path, "old\r\n");
  WatchedCalls calls;
  calls.failFsync = true;
  {
    FileReplacement replacement(path);
    replacement.Write("new\r\n");
    const std::string failure = "Cannot write file \"" + path + "\". Input/output error";
    EXPECT_EQ(StorageMessage([&] { replacement.Commit(); }), failure);
    calls.failFsync = false;
    EXPECT_EQ(StorageMessage([&] { replacement.Commit(); }), failure);
  }
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"});
}

TEST(ReplaceFileContents, WritingInPlaceFlushesTheFile) {
  TempFolder folder;
  const std::string locked = folder / "locked";
  ASSERT_EQ(::mkdir(locked.c_str(), 0777), 0);
  WriteBytes(locked + "/writable.txt", "old text\r\n");
  ASSERT_EQ(::chmod((locked + "/writable.txt").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  const ChildOutcome outcome = RunInChild({.unprivileged = true}, [&] {
    WatchedCalls calls;
    ReplaceFileContents(locked + "/writable.txt", "new");
    std::string joined;
    for (const std::string& event : calls.events) joined += event + ";";
    return joined;
  });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "fsync file holding 'new';");
  EXPECT_EQ(ReadBytes(locked + "/writable.txt"), "new");
}

// A writer that died before its rename left its temporary file; the next write of the same file that succeeds
// removes it, but not the temporary file of a writer still at work (it holds a lock), nor other files.
TEST(ReplaceFileContents, RemovesTheTemporaryFilesOfWritersThatDied) {
  TempFolder folder;
  const std::string path = folder / "list.txt";
  WriteBytes(path, "old\r\n");
  WriteBytes(folder / ".list.txt.tmp-ab12cd34", "half a text");
  WriteBytes(folder / ".list.txt.tmp-live0000", "a text still being written");
  WriteBytes(folder / ".other.txt.tmp-ab12cd34", "another file's");
  WriteBytes(folder / ".list.txt.tmp-notes", "not one of ours");
  const int live = ::open((folder / ".list.txt.tmp-live0000").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  // The lock must belong to another process: the system lets one process take its own lock again.
  const ChildOutcome outcome =
      RunInChild({}, [&] { return StorageMessage([&] { WritePatternListFile(path, {"new"}); }); });
  ::close(live);
  ASSERT_EQ(outcome.output, "no error");
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{".list.txt.tmp-live0000", ".list.txt.tmp-notes",
                                                      ".other.txt.tmp-ab12cd34", "list.txt"}));
}

// The temporary files of a link's target lie beside the target, so that is where the clean-up looks; the link's own
// folder is left as it is.
TEST(ReplaceFileContents, RemovesStaleTemporaryFilesBesideALinksTarget) {
  TempFolder folder;
  ASSERT_EQ(::mkdir((folder / "real").c_str(), 0777), 0);
  WriteBytes(folder / "real/target.txt", "old");
  WriteBytes(folder / "real/.target.txt.tmp-ab12cd34", "a dead writer's");
  WriteBytes(folder / ".target.txt.tmp-ab12cd34", "not beside the target");
  ASSERT_EQ(::symlink("real/target.txt", (folder / "link").c_str()), 0);
  ReplaceFileContents(folder / "link", "new");
  EXPECT_EQ(ReadBytes(folder / "real/target.txt"), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "real"), std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{".target.txt.tmp-ab12cd34", "link", "real"}));
}

// Links under /proc report no useful length, and the path they name may be longer than any first guess.
TEST(ReplaceFileContents, FollowsALinkLongerThanItsReportedLength) {
  TempFolder folder;
  const std::string deep = folder / std::string(200, 'd');
  ASSERT_EQ(::mkdir(deep.c_str(), 0777), 0);
  const std::string path = deep + "/" + std::string(100, 'f') + ".txt";
  WriteBytes(path, "old");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ReplaceFileContents("/proc/self/fd/" + std::to_string(fd), "new");
  ::close(fd);
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(std::filesystem::directory_iterator(deep)->path().filename().string(), std::string(100, 'f') + ".txt");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{std::string(200, 'd')});
}

// Opening a FIFO waits for its other end; reading or writing one must fail at once instead. The child's alarm turns
// a wait into a failed test.
TEST(ReplaceFileContents, FifoIsRefusedWithoutWaiting) {
  TempFolder folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const ChildOutcome outcome = RunInChild({}, [&] {
    ::alarm(10);
    return StorageMessage([&] { WritePatternListFile(fifo, {"x"}); }) + "|" +
           StorageMessage([&] { ReadPatternListFile(fifo); });
  });
  ASSERT_TRUE(outcome.exitedNormally) << "the child waited on the FIFO";
  EXPECT_EQ(outcome.output, "Cannot create file \"" + fifo + "\". No such device or address|Cannot open file \"" +
                                fifo + "\". No such device or address");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"fifo"});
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
