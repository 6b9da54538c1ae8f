#include "ui_font.h"

#include <QStringList>

namespace segcode {

QFont UiFont(int pixelSize, bool bold) {
  QFont font;
  // Symbola only for what the first two lack: the control pictures that the echo shows for control codes.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola"),
                    QStringLiteral("sans-serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace segcode
