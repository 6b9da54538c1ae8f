// The yardstick: one empty window of the same size, ended at its first paint.
#include <QApplication>
#include <QWidget>

#include "first_paint_quit.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(632, 446);
  segcode::QuitAtFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  QApplication::exec();
  return 0;
}
