#include <QApplication>
#include <csignal>

#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/program_identity.h"

int main(int argc, char* argv[]) {
  // Past a file-size limit a write then fails with EFBIG and is reported, instead of the signal ending the program
  // with the user's changes unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication application(argc, argv);
  segcode::QtDialogs dialogs;
  segcode::TForm1 form1(dialogs, segcode::RunContextOf(QCoreApplication::applicationFilePath()));
  dialogs.SetParent(&form1);
  form1.show();
  QApplication::exec();
  return 0;
}
