#pragma once

#include <QProxyStyle>

namespace segcode {

/// The window's group boxes: a thin etched frame drawn in code. It also spares the start-up the loading of the
/// picture (and with it the image plugins) that Qt's own group-box frame is drawn from.
class EtchedFrameStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace segcode
