#pragma once

#include <QIcon>
#include <QString>

namespace segcode {

/// An icon drawn from one of our SVG pictures, rendered only when and at the size it is first shown
/// (a greyed form for a disabled control comes from the style).
QIcon SvgIcon(const QString& resource);

}  // namespace segcode
