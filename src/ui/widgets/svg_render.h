#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace segcode {

/// One of our SVG pictures drawn at `pixels` on a transparent ground: the one drawing of the pictures, both for the
/// copies made when the program is built and for the sizes those copies do not cover.
QImage RenderSvgPicture(const QString& source, const QSize& pixels);

}  // namespace segcode
