#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "click_tracker.h"

namespace segcode {

/// How one 1-pixel bevel of a panel is drawn. Lowered: shadow along the top and left edges, highlight along the
/// bottom and right (sunken); Raised is the reverse.
enum class Bevel { None, Lowered, Raised };

/// One segment of the on-screen indicator: a filled rectangle with an outer and an inner bevel and a centred
/// caption letter. It never takes the keyboard focus; a press and release inside it is a click.
class SegmentPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit SegmentPanel(const QString& caption, QWidget* parent = nullptr);

  void SetColor(const QColor& color);
  void SetInnerBevel(Bevel bevel);
  void SetOuterBevel(Bevel bevel);

  QColor Color() const { return m_color; }
  Bevel InnerBevel() const { return m_inner; }
  Bevel OuterBevel() const { return m_outer; }
  QString Caption() const { return m_caption; }

 Q_SIGNALS:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString m_caption;
  QColor m_color;
  Bevel m_inner = Bevel::None;
  Bevel m_outer = Bevel::Raised;
  ClickTracker m_click;
};

}  // namespace segcode
