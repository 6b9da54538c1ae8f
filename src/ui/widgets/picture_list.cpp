/*
 * Builds the icon array in the order of the Picture enumerators, which index it; any reordering
 * must be made in both places.
 */
#include "picture_list.h"

#include "svg_icon.h"

namespace segcode {

PictureList LoadPictureList() {
  return {SvgIcon(QStringLiteral(":/icons/arrow_up.svg")),    SvgIcon(QStringLiteral(":/icons/arrow_down.svg")),
          SvgIcon(QStringLiteral(":/icons/generate.svg")),    SvgIcon(QStringLiteral(":/icons/copy.svg")),
          SvgIcon(QStringLiteral(":/icons/open_folder.svg")), SvgIcon(QStringLiteral(":/icons/diskette.svg"))};
}

}  // namespace segcode
