#include "etched_frame_style.h"

#include <QPainter>
#include <QStyleOption>

namespace segcode {

void EtchedFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
  if (element != PE_FrameGroupBox) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // A shadow line with a highlight line inside and below it: an etched groove.
  const QRect outer = option->rect.adjusted(0, 0, -1, -1);
  painter->save();
  painter->setPen(option->palette.color(QPalette::Dark));
  painter->drawRect(outer.adjusted(0, 0, -1, -1));
  painter->setPen(option->palette.color(QPalette::Light));
  painter->drawRect(outer.adjusted(1, 1, 0, 0));
  painter->restore();
}

}  // namespace segcode
