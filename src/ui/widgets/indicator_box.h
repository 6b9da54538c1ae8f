#pragma once

#include <QGroupBox>

#include "click_tracker.h"

namespace segcode {

/// The captionless navy box that holds the segment panels; a press and release on the box itself (outside the
/// panels) is a click.
class IndicatorBox final : public QGroupBox {
  Q_OBJECT

 public:
  explicit IndicatorBox(QWidget* parent = nullptr);

 Q_SIGNALS:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ClickTracker m_click;
};

}  // namespace segcode
