#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QTest>
#include <string>

#include "support/fake_dialogs.h"
#include "support/temp_folder.h"
#include "support/test_support.h"
#include "ui/form1.h"

namespace segcode {
namespace {

// A lowered file-size limit for this process, with SIGXFSZ ignored as the program ignores it, both put back at
// the end. Only the soft limit is lowered, so that it can be raised again; a forked child would be cleaner, but a
// process that has run windows before cannot be forked safely.
class FileSizeLimit final {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_saved);
    m_savedAction = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit lowered{bytes, m_saved.rlim_max};
    m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    ::signal(SIGXFSZ, m_savedAction);
  }
  bool Set() const { return m_set; }

 private:
  rlimit m_saved{};
  sighandler_t m_savedAction = SIG_DFL;
  bool m_set = false;
};

// Under a file-size limit the shutdown save fails like any other write: the error box names the file and the
// reason, the window stays open, and the old list file and its folder are as they were.
TEST(CloseUnderSizeLimit, ShowsTheErrorKeepsTheWindowOpenAndTheOldListFile) {
  test::TempFolder folder;
  const std::string old = "065=11101110\r\n";
  const std::string listPath = folder.Write("ListLEDstste.txt", old);
  test::FakeDialogs dialogs;
  TForm1 form(dialogs, {folder.ProgramFolder(), QStringLiteral("Segcode")});
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.SetListLines(PatternList(1000, "066=00111110"));
  bool closed = true;
  {
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    closed = form.close();
  }
  EXPECT_FALSE(closed);
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(dialogs.errors.size(), 1U);
  EXPECT_EQ(dialogs.errors[0].title, QStringLiteral("Segcode"));
  EXPECT_EQ(dialogs.errors[0].text.toStdString(), "Cannot write file \"" + listPath + "\". File too large.");
  EXPECT_EQ(test::ReadBytes(listPath), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"ListLEDstste.txt"}) << "no temporary file, no settings file";

  // Without the limit the next close writes both files.
  EXPECT_TRUE(form.close());
  EXPECT_EQ(test::ReadBytes(listPath).size(), 1000U * 14U);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"ListLEDstste.txt", "SEGCODE.ini"}));
}

}  // namespace
}  // namespace segcode
