#include <QApplication>

#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/window_context.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  segcode::QtDialogs dialogs;
  segcode::TForm1 form1(dialogs, segcode::WindowContextOf(QCoreApplication::applicationFilePath()));
  dialogs.SetParent(&form1);
  form1.show();
  QApplication::exec();
  return 0;
}
