#include "window_look.h"

#include <QApplication>
#include <QStyle>

#include "widgets/etched_frame_style.h"
#include "widgets/ui_font.h"

// Resources of a static library must be registered by name from outside any namespace.
static void InitUiResources() {
  Q_INIT_RESOURCE(icons);
}

namespace segcode {

WindowLook LoadWindowLook(QObject* window) {
  InitUiResources();
  WindowLook look;
  look.frameStyle = new EtchedFrameStyle(QApplication::style()->name());
  look.frameStyle->setParent(window);
  look.pictures = LoadPictureList();
  return look;
}

QFont WindowFont() {
  return UiFont(kSmallPixels, false);
}

}  // namespace segcode
