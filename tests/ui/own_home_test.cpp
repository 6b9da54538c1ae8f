#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <cstdlib>
#include <string>

namespace segcode {
namespace {

// The file dialogs keep their state in Qt's own settings; in a test they must go to the test program's home.
TEST(OwnHome, QtKeepsTheFileDialogsStateInTheTestProgramsHome) {
  const QString home = QString::fromLocal8Bit(std::getenv("HOME"));
  ASSERT_TRUE(home.startsWith(QStringLiteral("/tmp/segcode-test-"))) << home.toStdString();
  const QSettings dialogState(QSettings::UserScope, QStringLiteral("QtProject"));
  EXPECT_TRUE(dialogState.fileName().startsWith(home + QLatin1Char('/'))) << dialogState.fileName().toStdString();
  for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
                              QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation}) {
    const QString folder = QStandardPaths::writableLocation(location);
    EXPECT_TRUE(folder.startsWith(home + QLatin1Char('/'))) << folder.toStdString();
  }
}

}  // namespace
}  // namespace segcode
