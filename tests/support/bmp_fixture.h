#pragma once

// Small picture files made in a test: a true-colour BMP of one colour, bottom-up rows padded to
// four bytes, exactly as common tools write them.

#include <string>

std::string solidBmp(int width, int height, unsigned char red, unsigned char green,
                     unsigned char blue);
