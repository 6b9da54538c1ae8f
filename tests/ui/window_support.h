#pragma once

#include <QString>
#include <QWidget>

namespace segcode::testing {

/// A control's caption as the user reads it: a button's or label's text, a group box's title, an edit's text,
/// a tab page's tab text, a combo box's shown item. Empty for controls without one.
QString CaptionOf(const QWidget* widget);

/// The named control that a widget belongs to: itself, or its nearest ancestor with one of our object names
/// (Qt's inner parts are named "qt_...").
const QWidget* NamedControl(const QWidget* widget);

/// The control's parent as the layout names it: a tab page's parent is the page control.
const QWidget* LayoutParent(const QWidget* widget);

}  // namespace segcode::testing
