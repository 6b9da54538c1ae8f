// A second yardstick: the same empty window with one line of text, so that the cost of loading fonts and shaping
// text, which the empty window never pays, can be told apart from the cost of the window's own controls.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_paint_quit.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(632, 446);
  QLabel label(QStringLiteral("Список цифр"), &window);
  label.move(8, 8);
  segcode::QuitAtFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  QApplication::exec();
  return 0;
}
