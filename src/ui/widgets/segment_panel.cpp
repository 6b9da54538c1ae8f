/*
 * Paints a segment as a colour fill, up to two nested bevels and a centred caption, and reports
 * clicks. The setters store a value and call update(), so painting happens later and several
 * changes can share one repaint. Mouse events go through m_click, whose Release() decides whether
 * clicked() is emitted.
 */
#include "segment_panel.h"

#include <QPainter>
#include <QPalette>

namespace segcode {
namespace {

// Draws a 1-pixel bevel along the inside of `rect`.
void DrawBevel(QPainter& painter, const QRect& rect, Bevel bevel, const QPalette& palette) {
  if (bevel == Bevel::None) {
    return;
  }
  const QColor light = palette.color(QPalette::Light);
  const QColor shadow = palette.color(QPalette::Dark);
  const QColor topLeft = bevel == Bevel::Raised ? light : shadow;
  const QColor bottomRight = bevel == Bevel::Raised ? shadow : light;
  painter.setPen(topLeft);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  // Drawn second, so these lines take the bottom-left and top-right corner pixels.
  painter.setPen(bottomRight);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

SegmentPanel::SegmentPanel(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption), m_color(palette().color(QPalette::Button)) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  // Qt then skips erasing the background, so paintEvent() must go on filling the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SegmentPanel::SetColor(const QColor& color) {
  m_color = color;
  update();
}

void SegmentPanel::SetInnerBevel(Bevel bevel) {
  m_inner = bevel;
  update();
}

void SegmentPanel::SetOuterBevel(Bevel bevel) {
  m_outer = bevel;
  update();
}

void SegmentPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_color);
  QRect edge = rect();
  DrawBevel(painter, edge, m_outer, palette());
  if (m_outer != Bevel::None) {
    // Only a drawn outer bevel pushes the inner one in: a 20 by 30 panel then has it around 18 by
    // 28.
    edge.adjust(1, 1, -1, -1);
  }
  DrawBevel(painter, edge, m_inner, palette());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignCenter, m_caption);
}

void SegmentPanel::mousePressEvent(QMouseEvent* event) {
  m_click.Press(event);
}

void SegmentPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (m_click.Release(event, rect())) {
    Q_EMIT clicked();
  }
}

}  // namespace segcode
