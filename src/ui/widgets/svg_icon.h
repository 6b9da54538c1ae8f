#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace segcode {

/// An icon drawn from one of our SVG pictures, rendered only when and at the size it is first shown
/// (a greyed form for a disabled control comes from the style). At the size the window shows it at scale 1 the
/// picture was drawn when the program was built.
QIcon SvgIcon(const QString& resource);

/// The picture of `resource` as drawn when the program was built, at the window's icon size; a null image for a
/// resource that has none.
QImage PrerenderedPicture(const QString& resource);

}  // namespace segcode
