/*
 * Builds a font from sans-serif families tried in order, sized in pixels rather than points.
 */
#include "ui_font.h"

#include <QStringList>

namespace segcode {

QFont UiFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace segcode
