#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "fake_dialogs.h"
#include "support/test_support.h"
#include "ui/form1.h"

namespace segcode {
namespace {

// Under a file-size limit the shutdown save fails like any other write: the error box names the file and the
// reason, the window stays open, and the old list file and its folder are as they were. The child runs with
// SIGXFSZ ignored, as the program does from its first line.
TEST(CloseUnderSizeLimit, ShowsTheErrorKeepsTheWindowOpenAndTheOldListFile) {
  test::TempFolder folder;
  const std::string old = "065=11101110\r\n";
  const std::string listPath = folder.Write("ListLEDstste.txt", old);
  const test::ChildOutcome outcome = test::RunInChild({.fileSizeLimit = 4096}, [&] {
    testing::FakeDialogs dialogs;
    TForm1 form(dialogs, {folder.ProgramFolder(), QStringLiteral("Segcode")});
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) return std::string("never activated");
    form.SetListLines(PatternList(1000, "066=00111110"));
    const bool closed = form.close();
    std::string report = closed ? "closed" : "stayed open";
    report += form.isVisible() ? ", visible" : ", hidden";
    for (const testing::FakeDialogs::Box& box : dialogs.errors) {
      report += "; " + box.title.toStdString() + ": " + box.text.toStdString();
    }
    return report;
  });
  ASSERT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.output, "stayed open, visible; Segcode: Cannot write file \"" + listPath + "\". File too large.");
  EXPECT_EQ(test::ReadBytes(listPath), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"ListLEDstste.txt"}) << "no temporary file, no settings file";
}

}  // namespace
}  // namespace segcode
