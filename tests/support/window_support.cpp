/*
 * Reads Qt widgets as a user sees them and answers real message boxes. CaptionOf asks LayoutParent
 * whether a widget is a tab page, since the tab text belongs to the tab widget.
 * ReadAndCloseModalBox starts a timer before it calls the blocking function, so the box's own
 * event loop runs the read and the click.
 */
#include "support/window_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include "ui/widgets/code_spin_edit.h"
#include "ui/widgets/segment_panel.h"

namespace segcode::test {
namespace {

bool IsOurs(const QObject* object) {
  return !object->objectName().isEmpty() && !object->objectName().startsWith(QStringLiteral("qt_"));
}

}  // namespace

QString CaptionOf(const QWidget* widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) return memo->toPlainText();
  if (const auto* code = qobject_cast<const CodeSpinEdit*>(widget)) return code->Text();
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  if (const auto* panel = qobject_cast<const SegmentPanel*>(widget)) return panel->Caption();
  // Reached only when no class above matched, so a group box used as a page gives its own title.
  if (const auto* pages = qobject_cast<const QTabWidget*>(LayoutParent(widget))) {
    return pages->tabText(pages->indexOf(const_cast<QWidget*>(widget)));
  }
  return {};
}

const QWidget* NamedControl(const QWidget* widget) {
  // Ends with null when neither the widget nor an ancestor has a name of ours.
  while (widget != nullptr && !IsOurs(widget)) {
    widget = widget->parentWidget();
  }
  return widget;
}

const QWidget* LayoutParent(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  // QTabWidget keeps its pages in an inner QStackedWidget. Both are checked, so a stacked widget
  // used alone remains the parent.
  if (qobject_cast<const QStackedWidget*>(parent) != nullptr &&
      qobject_cast<const QTabWidget*>(parent->parentWidget()) != nullptr) {
    return parent->parentWidget();
  }
  return parent;
}

ShownBox ReadAndCloseModalBox(const std::function<void()>& open) {
  ShownBox shown;
  QElapsedTimer waited;
  waited.start();
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      // Past ten seconds the polling stops, but open still has to return by itself.
      if (waited.elapsed() > 10000) {
        poll.stop();  // the box never came; the caller's assertions report it
      }
      return;
    }
    shown.seen = true;
    shown.title = box->windowTitle();
    shown.text = box->text();
    shown.icon = box->icon();
    shown.centre = box->frameGeometry().center();
    for (QAbstractButton* button : box->buttons()) {
      shown.buttons.push_back(button->text().remove(QLatin1Char('&')));
    }
    // The click comes last, after everything is read: it closes the box and lets open return.
    box->button(QMessageBox::Ok)->click();
  });
  poll.start();
  open();
  // Needed when open returned without a box; otherwise a later event loop could still fire the
  // timer.
  poll.stop();
  return shown;
}

}  // namespace segcode::test
