#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace segcode::test {

/// A QString from a literal written in UTF-8, for the window's texts.
inline QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

/// A control's caption as the user reads it: a button's or label's text, a group box's title, an edit's text,
/// a tab page's tab text, a combo box's shown item. Empty for controls without one.
QString CaptionOf(const QWidget* widget);

/// The named control that a widget belongs to: itself, or its nearest ancestor with one of our object names
/// (Qt's inner parts are named "qt_...").
const QWidget* NamedControl(const QWidget* widget);

/// The control's parent as the layout names it: a tab page's parent is the page control.
const QWidget* LayoutParent(const QWidget* widget);

}  // namespace segcode::test

namespace segcode::test {

/// What a real message box showed, read while it was open.
struct ShownBox {
  bool seen = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;  // captions without their "&"
  QPoint centre;        // of the frame, in screen coordinates
};

/// Runs `open`, which shows a real modal message box; a timer reads the box as soon as it is up and clicks its OK
/// button. `seen` stays false when no box came within ten seconds.
ShownBox ReadAndCloseModalBox(const std::function<void()>& open);

}  // namespace segcode::test
