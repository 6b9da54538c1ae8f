#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/own_home.h"

int main(int argc, char** argv) {
  // The window tests need no display; setenv leaves a platform chosen by the caller alone.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  // Before the application: Qt reads the home and XDG folders once it runs (the file dialogs keep their state there).
  const segcode::test::OwnHome home;
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
