/*
 * Remembers a left press until the next release, which clears it whatever its button, so one press
 * yields at most one click.
 */
#include "click_tracker.h"

#include <QMouseEvent>
#include <QRect>

namespace segcode {

void ClickTracker::Press(QMouseEvent* event) {
  m_pressed = event->button() == Qt::LeftButton;
  event->accept();
}

bool ClickTracker::Release(QMouseEvent* event, const QRect& area) {
  const bool click = m_pressed && event->button() == Qt::LeftButton && area.contains(event->position().toPoint());
  m_pressed = false;
  event->accept();
  return click;
}

}  // namespace segcode
