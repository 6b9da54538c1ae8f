// The window of a run in the folder given as the argument, ended when the list has been painted after the
// start-up load.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>

#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/pattern_list_view.h"

namespace {

// The load runs in the window's first activation; the paint of the list that follows it ends the run.
class QuitAtListPaintAfterLoad final : public QObject {
 public:
  QuitAtListPaintAfterLoad(QWidget* form, QWidget* list) : m_form(form), m_list(list) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_form && event->type() == QEvent::WindowActivate && !m_activated) {
      m_activated = true;
      // Queued behind the load; the same extra repaint for every list, so that an empty one also paints again.
      QTimer::singleShot(0, m_list, [list = m_list] { list->update(); });
    } else if (watched == m_list && event->type() == QEvent::Paint && m_activated && !m_done) {
      m_done = true;
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* m_form;
  QWidget* m_list;
  bool m_activated = false;
  bool m_done = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc < 2) return 2;
  segcode::QtDialogs dialogs;
  segcode::TForm1 form1(dialogs, {argv[1], QStringLiteral("segcode")});
  dialogs.SetParent(&form1);
  auto* list = form1.findChild<segcode::PatternListView*>(QStringLiteral("ListBox1"));
  QuitAtListPaintAfterLoad quit(&form1, list->viewport());
  form1.installEventFilter(&quit);
  list->viewport()->installEventFilter(&quit);
  form1.show();
  QApplication::exec();
  return 0;
}
