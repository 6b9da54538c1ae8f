#pragma once

#include <QIcon>
#include <array>

namespace segcode {

/// ImageList1: the pictures of the four tool bars, by index.
enum Picture { kArrowUp = 0, kArrowDown = 1, kGenerate = 2, kCopy = 3, kOpenFolder = 4, kDiskette = 5 };
using PictureList = std::array<QIcon, 6>;

PictureList LoadPictureList();

}  // namespace segcode
