/*
 * Gives a group box a navy background and turns a left press followed by a left release inside its
 * bounds into a clicked signal.
 */
#include "indicator_box.h"

#include <QMouseEvent>
#include <QPalette>

namespace segcode {

IndicatorBox::IndicatorBox(QWidget* parent) : QGroupBox(parent) {
  QPalette navy = palette();
  navy.setColor(QPalette::Window, QColor(0, 0, 128));
  setPalette(navy);
  // Without this, Qt would not paint the Window colour behind the box.
  setAutoFillBackground(true);
}

void IndicatorBox::mousePressEvent(QMouseEvent* event) {
  m_pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void IndicatorBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  m_pressed = false;
  event->accept();
  if (click) {
    emit clicked();
  }
}

}  // namespace segcode
