#pragma once

// Picture files of one colour made in a test with Qt, in any format Qt writes.

#include <Qt>

#include <string>

#include "platform/raster/colour.h"
#include "tests/support/temp_root.h"

// Writes a `width` x `height` picture of `colour` to the file `name` under `root` and returns
// its path. The format follows the file name unless `format` (such as "JPEG") names one.
std::string writePicture(const TempRoot& root, const std::string& name, Colour colour,
                         int width = 80, int height = 60, const char* format = nullptr);
// Qt's named colours would convert silently to a wrong Colour; pass a Colour instead.
std::string writePicture(const TempRoot& root, const std::string& name, Qt::GlobalColor colour,
                         int width = 80, int height = 60, const char* format = nullptr) = delete;
