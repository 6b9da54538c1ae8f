/*
 * Fills its background with navy through its own palette, and emits clicked() when m_click, given
 * each press, accepts the release that follows.
 */
#include "indicator_box.h"

#include <QPalette>

namespace segcode {

IndicatorBox::IndicatorBox(QWidget* parent) : QGroupBox(parent) {
  QPalette navy = palette();
  navy.setColor(QPalette::Window, QColor(0, 0, 128));
  setPalette(navy);
  setAutoFillBackground(true);
}

void IndicatorBox::mousePressEvent(QMouseEvent* event) {
  m_click.Press(event);
}

void IndicatorBox::mouseReleaseEvent(QMouseEvent* event) {
  if (m_click.Release(event, rect())) {
    Q_EMIT clicked();
  }
}

}  // namespace segcode
