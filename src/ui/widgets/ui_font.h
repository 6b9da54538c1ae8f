#pragma once

#include <QFont>

namespace segcode {

// The window font and its two larger sizes, in pixels so that captions fit their controls at any dpi setting.
inline constexpr int kSmallPixels = 11;
inline constexpr int kMediumPixels = 13;
inline constexpr int kLargePixels = 16;

/// The window's sans-serif face at `pixelSize`, regular or bold.
QFont UiFont(int pixelSize, bool bold);

}  // namespace segcode
