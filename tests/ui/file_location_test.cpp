/*
 * Checks where the program keeps its pattern list and settings files: beside the executable if
 * that folder can be written or already holds one of them, otherwise in the user's data and config
 * folders. The fixture builds a temporary tree with a bin folder, and RunContextOf is asked for
 * both paths against it. Cases about a missing write permission first change the folder's mode and
 * then compute the paths in an unprivileged child process, which returns them as text. The last
 * test drives a real window with fake dialogs through a close and a second start.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <string>

#include "fake_dialogs.h"
#include "support/test_support.h"
#include "temp_folder.h"
#include "ui/form1.h"
#include "ui/program_identity.h"

namespace segcode {
namespace {

struct FilePaths {
  std::string list;
  std::string settings;
  bool operator==(const FilePaths&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup and prints both paths when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const FilePaths& paths) {
  return out << "{" << paths.list << ", " << paths.settings << "}";
}

FilePaths PathsOf(const RunContext& context) {
  return {context.listFilePath, context.settingsFilePath};
}

// An executable in <temp>/bin, and per-user folders that all lie in the temporary folder.
class FileLocationTest : public ::testing::Test {
 protected:
  FileLocationTest() { std::filesystem::create_directory(m_programFolder); }

  std::string Executable() const { return m_programFolder + "/segcode"; }
  FilePaths Beside() const { return {m_programFolder + "/ListLEDstste.txt", m_programFolder + "/SEGCODE.ini"}; }
  std::string In(std::string_view name) const { return m_folder.File(name); }
  // The order is config, data, home. None of these folders is created here, so the tests also
  // cover paths that do not exist yet.
  UserFolderVariables Variables() const { return {In("config"), In("data"), In("home")}; }

  // Where the files of a user who may not write the program folder lie. Root may write any folder, so the rule is
  // worked out in a child that runs without root's powers.
  FilePaths ForAUserWhoMayNotWriteTheProgramFolder(const UserFolderVariables& variables) const {
    // Takes the write permission from the owner too. The mode stays after the method returns, so a
    // caller that changes the folder's contents later has to restore it first.
    EXPECT_EQ(::chmod(m_programFolder.c_str(), 0555), 0);
    const QString executable = QString::fromStdString(Executable());
    // Only text comes back from the child, so the two paths are joined by a line break and split
    // again at the first one.
    const test::ChildOutcome outcome = test::RunInChild({.unprivileged = true}, [&] {
      const RunContext context = RunContextOf(executable, variables);
      return context.listFilePath + '\n' + context.settingsFilePath;
    });
    EXPECT_TRUE(outcome.exitedNormally && outcome.exitCode == 0) << outcome.exitCode;
    const std::size_t newline = outcome.output.find('\n');
    // Without a line break there is no pair to split. The empty paths returned then fail the
    // caller's comparison as well.
    if (newline == std::string::npos) {
      ADD_FAILURE() << outcome.output;
      return {};
    }
    return {outcome.output.substr(0, newline), outcome.output.substr(newline + 1)};
  }

  // Must stay declared before m_programFolder, whose initialiser calls it.
  testing::TempFolder m_folder;
  const std::string m_programFolder = m_folder.File("bin");
};

TEST_F(FileLocationTest, AProgramFolderTheUserMayWriteKeepsBothFilesBesideTheExecutable) {
  const RunContext context = RunContextOf(QString::fromStdString(Executable()), Variables());
  EXPECT_EQ(PathsOf(context), Beside());
  EXPECT_EQ(context.applicationTitle, QStringLiteral("segcode"));
}

TEST_F(FileLocationTest, AProgramFolderTheUserMayNotWriteSendsThemToTheUsersOwnFolders) {
  const std::string home = In("home");
  // Variables are listed as config, data, home. In the last row config is known but data and home
  // are empty, so the list file has no user folder and both files stay beside the executable.
  const struct {
    const char* what;
    UserFolderVariables variables;
    FilePaths expected;
  } cases[] = {
      {"both variables set", Variables(), {In("data/segcode/ListLEDstste.txt"), In("config/segcode/SEGCODE.ini")}},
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
    EXPECT_EQ(ForAUserWhoMayNotWriteTheProgramFolder(c.variables), c.expected) << c.what;
  }
}

TEST_F(FileLocationTest, EitherFileAlreadyBesideTheExecutableKeepsBothThere) {
  for (const std::string_view name : {kListFileName, kSettingsFileName}) {
    SCOPED_TRACE(std::string(name));
    ASSERT_EQ(::chmod(m_programFolder.c_str(), 0755), 0);
    const std::string path = m_programFolder + "/" + std::string(name);
    // The file is empty: its presence decides, not its content.
    m_folder.Write("bin/" + std::string(name), "");
    EXPECT_EQ(ForAUserWhoMayNotWriteTheProgramFolder(Variables()), Beside());
    // The helper left the folder at 0555, and removing an entry needs write permission on the
    // folder. The file must go so that the next pass tests the other name alone.
    ASSERT_EQ(::chmod(m_programFolder.c_str(), 0755), 0);
    std::filesystem::remove(path);
  }
}

TEST_F(FileLocationTest, TheFirstCloseMakesTheMissingFoldersForThisUserAloneAndTheNextRunReadsTheFiles) {
  std::filesystem::create_directory(In("config"));
  ::chmod(In("config").c_str(), 0755);
  // Takes the two paths directly, so the rule that chooses a location plays no part here.
  const RunContext context(In("data/segcode/ListLEDstste.txt"), In("config/segcode/SEGCODE.ini"),
                           QStringLiteral("Segcode"));
  testing::FakeDialogs dialogs;
  {
    // The inner scope destroys this form before the next one is built.
    TForm1 form(dialogs, context);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.SetListLines({"048=11111100"});
    EXPECT_FALSE(m_folder.Exists("data"));  // nothing is made before the close
    EXPECT_TRUE(form.close());
  }
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(test::ModeBits(In("data")), 0700);
  EXPECT_EQ(test::ModeBits(In("data/segcode")), 0700);
  EXPECT_EQ(test::ModeBits(In("config/segcode")), 0700);
  EXPECT_EQ(test::ModeBits(In("config")), 0755);  // a folder that was there is left as it was
  // The list is written with CR LF, after the last line too.
  EXPECT_EQ(m_folder.Read("data/segcode/ListLEDstste.txt"), "048=11111100\r\n");
  EXPECT_TRUE(m_folder.Exists("config/segcode/SEGCODE.ini"));
  EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"bin", "config", "data"}));

  TForm1 next(dialogs, context);
  next.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&next));
  // Nothing sets the lines of this form, so they must have come from the file.
  EXPECT_EQ(next.ListLines(), PatternList({"048=11111100"}));
  EXPECT_TRUE(next.close());
}

}  // namespace
}  // namespace segcode
