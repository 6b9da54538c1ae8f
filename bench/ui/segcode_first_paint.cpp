// The program's own start: the window of a run in the program's folder, ended at its first paint.
#include <QApplication>

#include "first_paint_quit.h"
#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/window_context.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  segcode::QtDialogs dialogs;
  segcode::TForm1 form1(dialogs, segcode::WindowContextOf(QCoreApplication::applicationFilePath()));
  dialogs.SetParent(&form1);
  segcode::QuitAtFirstPaint quit;
  form1.installEventFilter(&quit);
  form1.show();
  QApplication::exec();
  return 0;
}
