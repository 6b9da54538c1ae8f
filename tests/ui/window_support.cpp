/*
 * Lets tests speak of controls as the layout does, although Qt puts helper widgets of its own
 * between them. CaptionOf relies on LayoutParent to recognise a tab page, whose caption is held by
 * the tab widget and not by the page.
 */
#include "window_support.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "ui/code_spin_edit.h"
#include "ui/segment_panel.h"

namespace segcode::testing {
namespace {

bool IsOurs(const QObject* object) {
  return !object->objectName().isEmpty() && !object->objectName().startsWith(QStringLiteral("qt_"));
}

}  // namespace

// The first matching cast decides, and subclasses match too, so a page that is itself a group box
// gives its title, not its tab text.
QString CaptionOf(const QWidget* widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) return memo->toPlainText();
  if (const auto* code = qobject_cast<const CodeSpinEdit*>(widget)) return code->Text();
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  if (const auto* panel = qobject_cast<const SegmentPanel*>(widget)) return panel->Caption();
  if (const auto* pages = qobject_cast<const QTabWidget*>(LayoutParent(widget))) {
    // A direct child that is no page, such as the tab bar, has index -1 and gets an empty text.
    return pages->tabText(pages->indexOf(const_cast<QWidget*>(widget)));
  }
  return {};
}

// Returns null when no ancestor up to the top has such a name, and for a null widget.
const QWidget* NamedControl(const QWidget* widget) {
  while (widget != nullptr && !IsOurs(widget)) {
    widget = widget->parentWidget();
  }
  return widget;
}

const QWidget* LayoutParent(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  // QTabWidget keeps its pages in an inner QStackedWidget, which is skipped here; a stacked widget
  // standing anywhere else is returned as the parent. A top-level widget yields null.
  if (qobject_cast<const QStackedWidget*>(parent) != nullptr &&
      qobject_cast<const QTabWidget*>(parent->parentWidget()) != nullptr) {
    return parent->parentWidget();
  }
  return parent;
}

}  // namespace segcode::testing
