#pragma once

class QMouseEvent;
class QRect;

namespace segcode {

/// Tells a click, for widgets that have no click signal of their own: a left press followed by a left release that
/// ends inside the widget.
class ClickTracker final {
 public:
  void Press(QMouseEvent* event);
  /// True when this release completes a click inside `area`.
  bool Release(QMouseEvent* event, const QRect& area);

 private:
  bool m_pressed = false;
};

}  // namespace segcode
