#pragma once

#include <QFont>

#include "widgets/picture_list.h"

class QObject;
class QStyle;

namespace segcode {

/// What the areas of the window share: the group boxes' frame style and ImageList1.
struct WindowLook {
  QStyle* frameStyle = nullptr;  // owned by the window
  PictureList pictures;
};

/// Loads the pictures and makes the frame style, owned by `window`.
WindowLook LoadWindowLook(QObject* window);

/// The window font.
QFont WindowFont();

}  // namespace segcode
