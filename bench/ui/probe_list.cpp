/*
 * Drives the real form through a fixed script of list changes, selections, keys and a mouse click.
 * After each stage it prints the list's selection, scroll bar, row rectangles and hit tests, and
 * saves a numbered picture into the folder given as argument. Nothing is judged here: the output
 * is there to be read or compared. Each stage starts from the selection, scroll position and
 * entries the previous one left, so moving or dropping one changes the figures after it.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <cstdio>

#include "bench_lists.h"
#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/pattern_list_view.h"

// Swallows every message and answers both file choosers with no path, so no modal box can halt the
// script.
class NoDialogs final : public segcode::Dialogs {
 public:
  void ShowError(const QString&, const QString&) override {}
  void ShowMessage(const QString&, const QString&) override {}
  void Beep() override {}
  std::optional<QString> GetOpenFileName(const segcode::FileDialogSettings&) override { return {}; }
  std::optional<QString> GetSaveFileName(const segcode::FileDialogSettings&) override { return {}; }
};

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::string out = argv[1];
  NoDialogs dialogs;
  segcode::TForm1 form(dialogs, {segcode::bench::MakeFolder(), QStringLiteral("segcode")});
  form.show();
  QCoreApplication::processEvents();
  form.FormActivate();
  auto* list = form.findChild<segcode::PatternListView*>(QStringLiteral("ListBox1"));
  auto* bar = list->verticalScrollBar();
  int shot = 0;
  const auto state = [&](const char* what) {
    // Lets queued layout and paint work finish first, so the geometry read below belongs to the
    // change just made.
    QCoreApplication::processEvents();
    std::printf("%s: sel %d cur %d bar %d..%d page %d step %d value %d hbar %d..%d vis %d\n", what, list->SelectedRow(),
                list->currentIndex().row(), bar->minimum(), bar->maximum(), bar->pageStep(), bar->singleStep(),
                bar->value(), list->horizontalScrollBar()->minimum(), list->horizontalScrollBar()->maximum(),
                bar->isVisible());
    // Rows past the end are skipped: with 5 entries only rows 0 and 1 are printed.
    for (int row : {0, 1, 9, 10, 500, 999}) {
      if (row < list->model()->rowCount()) {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        std::printf("  rect %d: %d %d %d %d\n", row, r.x(), r.y(), r.width(), r.height());
      }
    }
    // Viewport coordinates; a point over no row gives an invalid index, printed as -1.
    for (QPoint p : {QPoint(5, 5), QPoint(5, 12), QPoint(5, 13), QPoint(5, 130), QPoint(200, 20), QPoint(230, 60)}) {
      std::printf("  at %d,%d: %d\n", p.x(), p.y(), list->indexAt(p).row());
    }
    list->grab().save(QString::fromStdString(out + "/" + std::to_string(shot++) + ".png"));
  };
  // sendEvent delivers before it returns, so the event can live on the stack and the line shows
  // the key's immediate effect.
  const auto key = [&](int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &press);
    std::printf("key %x -> sel %d value %d\n", k, list->SelectedRow(), bar->value());
  };
  state("empty");
  form.SetListLines(segcode::bench::MakeList(1000));
  state("1000");
  list->setFocus();
  list->SelectRow(3);
  state("sel 3");
  list->SelectRow(500);
  state("sel 500");
  list->SelectRow(999);
  state("sel 999");
  for (int k : {Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_PageDown,
                Qt::Key_End, Qt::Key_Up, Qt::Key_PageUp})
    key(k);
  state("after keys");
  bar->setValue(7);
  state("value 7");
  {
    const QPoint p(40, 30);
    QMouseEvent press(QEvent::MouseButtonPress, p, list->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The held buttons are NoButton, as Qt reports the state after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, p, list->viewport()->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &press);
    QCoreApplication::sendEvent(list->viewport(), &release);
  }
  state("clicked");
  form.findChild<QWidget*>(QStringLiteral("SpinEdit1"))->findChild<QLineEdit*>()->setText(QStringLiteral("200"));
  form.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
  state("added");
  form.SetListLines(segcode::bench::MakeList(5));
  state("5");
  list->SelectRow(4);
  state("5 sel 4");
  for (int i = 0; i < 6; ++i) form.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
  state("5 + 6 added");
  // The maximum is read after the previous state call has processed events.
  bar->setValue(bar->maximum());
  state("bottom");
  list->clearFocus();
  state("no focus");
  form.SetListLines({});
  state("empty again");
  return 0;
}
