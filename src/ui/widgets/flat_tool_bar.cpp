/*
 * Places flat buttons and separators at the positions the caller gives, with no layout manager,
 * and paints a two-pixel etched line above them. The children start at y = 2 (kButtonTop), so rows
 * 0 and 1, which paintEvent() draws, stay uncovered.
 */
#include "flat_tool_bar.h"

#include <QFrame>
#include <QPainter>
#include <QToolButton>

namespace segcode {

FlatToolBar::FlatToolBar(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

QToolButton* FlatToolBar::AddButton(const QString& name, const QString& caption, const QIcon& icon, int left,
                                    int width) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(caption);
  button->setIcon(icon);
  button->setIconSize(QSize(16, 16));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(left, kButtonTop, width, kButtonHeight);
  return button;
}

QFrame* FlatToolBar::AddSeparator(const QString& name, int left, int width) {
  auto* separator = new QFrame(this);
  separator->setObjectName(name);
  separator->setFrameShape(QFrame::VLine);
  separator->setFrameShadow(QFrame::Sunken);
  // QFrame draws a VLine in the middle of its rectangle, so `width` sets the gap and not the
  // thickness of the line.
  separator->setGeometry(left, kButtonTop, width, kButtonHeight);
  return separator;
}

void FlatToolBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(0, 0, width() - 1, 0);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, 1, width() - 1, 1);
}

}  // namespace segcode
