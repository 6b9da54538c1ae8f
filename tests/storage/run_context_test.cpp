#include "storage/run_context.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/temp_folder.h"
#include "support/test_support.h"

namespace segcode {

std::ostream& operator<<(std::ostream& out, const RunContext& context) {
  return out << "{" << context.listFilePath << ", " << context.settingsFilePath << "}";
}

namespace {

TEST(ProgramFolderOf, KeepsEverythingUpToTheLastSlash) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"/usr/local/bin/segcode", "/usr/local/bin/"},
      {"/segcode", "/"},
      {"/a.b/c/segcode.x", "/a.b/c/"},
      {"segcode", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgramFolderOf(c.path), c.folder) << c.path;
  }
}

constexpr int kMissing = -1;

// An executable in <temp>/bin, and per-user folders that all lie in the temporary folder.
class RunContextTest : public ::testing::Test {
 protected:
  RunContextTest() { std::filesystem::create_directory(m_programFolder); }

  std::string Executable() const { return m_programFolder + "/segcode"; }
  RunContext Beside() const { return RunContext(m_programFolder + "/"); }
  RunContext PerUser() const { return {In("data/segcode/ListLEDstste.txt"), In("config/segcode/SEGCODE.ini")}; }
  std::string In(std::string_view name) const { return m_folder.File(name); }
  UserFolderVariables Variables() const { return {In("config"), In("data"), In("home")}; }

  // Puts the program folder and the two files beside the executable in the given modes (kMissing: no such file).
  void Arrange(int folderMode, int listMode, int settingsMode) const {
    ASSERT_EQ(::chmod(m_programFolder.c_str(), 0777), 0);
    for (const auto& [name, mode] : {std::pair{kListFileName, listMode}, std::pair{kSettingsFileName, settingsMode}}) {
      const std::string path = m_programFolder + "/" + std::string(name);
      std::filesystem::remove(path);
      if (mode != kMissing) {
        test::WriteBytes(path, "");
        ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
      }
    }
    ASSERT_EQ(::chmod(m_programFolder.c_str(), static_cast<mode_t>(folderMode)), 0);
  }

  // Where the files lie for a user without root's powers. Root may write any folder and file, so the rule is worked
  // out in a child that drops them; any other user runs it as it is. A mode that grants its owner no write then
  // binds either way, as another user's file binds this one.
  RunContext ForAnUnprivilegedUser(const std::string& executable, const UserFolderVariables& variables) const {
    const test::ChildOutcome outcome = test::RunInChild({.unprivileged = true}, [&] {
      const RunContext context = RunContextOf(executable, variables);
      return context.listFilePath + '\n' + context.settingsFilePath;
    });
    EXPECT_TRUE(outcome.exitedNormally && outcome.exitCode == 0) << outcome.exitCode;
    const std::size_t newline = outcome.output.find('\n');
    if (newline == std::string::npos) {
      ADD_FAILURE() << outcome.output;
      return RunContext("");
    }
    return {outcome.output.substr(0, newline), outcome.output.substr(newline + 1)};
  }
  RunContext ForAnUnprivilegedUser(const UserFolderVariables& variables) const {
    return ForAnUnprivilegedUser(Executable(), variables);
  }

  test::TempFolder m_folder;
  const std::string m_programFolder = m_folder.File("bin");
};

TEST_F(RunContextTest, AProgramFolderTheUserMayWriteKeepsBothFilesBesideTheExecutable) {
  EXPECT_EQ(RunContextOf(Executable(), Variables()), Beside());
}

TEST_F(RunContextTest, AProgramFolderTheUserMayNotWriteSendsThemToTheUsersOwnFolders) {
  Arrange(0555, kMissing, kMissing);
  const std::string home = In("home");
  const struct {
    const char* what;
    UserFolderVariables variables;
    RunContext expected;
  } cases[] = {
      {"both variables set", Variables(), PerUser()},
      {"neither set: the defaults under the home folder",
       {"", "", home},
       {home + "/.local/share/segcode/ListLEDstste.txt", home + "/.config/segcode/SEGCODE.ini"}},
      {"relative paths count as unset",
       {"config", "data", home},
       {home + "/.local/share/segcode/ListLEDstste.txt", home + "/.config/segcode/SEGCODE.ini"}},
      {"a trailing slash is not doubled",
       {In("config/"), "", home + "/"},
       {home + "/.local/share/segcode/ListLEDstste.txt", In("config/segcode/SEGCODE.ini")}},
      {"no folder of the user's is known: beside the executable", {"", "", ""}, Beside()},
      {"only one of them is known: both beside the executable", {In("config"), "", ""}, Beside()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ForAnUnprivilegedUser(c.variables), c.expected) << c.what;
  }
}

// A run as root beside a shared copy leaves files that no other user may write; they must not take every later
// run's list, nor refuse its close.
TEST_F(RunContextTest, FilesBesideTheExecutableServeOnlyAUserWhoMayWriteBothOfThem) {
  const struct {
    const char* what;
    int folder;
    int list;
    int settings;
    bool beside;
  } cases[] = {
      {"the user's own files in the user's folder", 0777, 0666, 0666, true},
      {"the user's own files in a folder the user may not write", 0555, 0666, 0666, true},
      {"both files read-only to the user, as root leaves them", 0777, 0444, 0444, false},
      {"one file read-only to the user", 0777, 0666, 0444, false},
      {"the other file read-only to the user", 0777, 0444, kMissing, false},
      {"a missing file in a folder the user may not write", 0555, 0666, kMissing, false},
  };
  for (const auto& c : cases) {
    Arrange(c.folder, c.list, c.settings);
    EXPECT_EQ(ForAnUnprivilegedUser(Variables()), c.beside ? Beside() : PerUser()) << c.what;
  }
}

// An installed copy keeps its files in the user's folders even where the user may write its bin folder (an install
// into ~/.local); a portable copy in a folder of its own keeps them beside it, whatever the folder is called.
TEST_F(RunContextTest, TheBinFolderOfAnInstallPrefixSendsTheFilesToTheUsersOwnFolders) {
  const struct {
    const char* what;
    const char* executable;
    const char* share;  // a folder made beside the executable's folder, or nullptr
    bool beside;
  } cases[] = {
      {"an install prefix", "prefix/bin/segcode", "prefix/share", false},
      {"a folder named bin with no share beside it", "copy/bin/segcode", nullptr, true},
      {"a share folder beside a folder not named bin", "tools/segcode/segcode", "tools/share", true},
  };
  for (const auto& c : cases) {
    const std::string executable = In(c.executable);
    std::filesystem::create_directories(std::filesystem::path(executable).parent_path());
    if (c.share != nullptr) {
      std::filesystem::create_directories(In(c.share));
    }
    const std::string folder = ProgramFolderOf(executable);
    const RunContext expected = c.beside ? RunContext(folder) : PerUser();
    EXPECT_EQ(RunContextOf(executable, Variables()), expected) << c.what;
    test::WriteBytes(folder + std::string(kListFileName), "");
    test::WriteBytes(folder + std::string(kSettingsFileName), "");
    EXPECT_EQ(RunContextOf(executable, Variables()), expected) << c.what << ", with both files beside it";
  }
}

}  // namespace
}  // namespace segcode
