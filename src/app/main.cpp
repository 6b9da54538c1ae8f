#include <QApplication>

#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/program_identity.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  segcode::QtDialogs dialogs;
  segcode::TForm1 form1(dialogs, segcode::RunContextOf(QCoreApplication::applicationFilePath()));
  dialogs.SetParent(&form1);
  form1.show();
  QApplication::exec();
  return 0;
}
