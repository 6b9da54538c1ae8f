/*
 * Renders an SVG over a whole image of the requested size.
 */
#include "svg_render.h"

#include <QPainter>
#include <QSvgRenderer>

namespace segcode {

QImage RenderSvgPicture(const QString& source, const QSize& pixels) {
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels until it is filled.
  image.fill(Qt::transparent);
  QSvgRenderer renderer(source);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace segcode
