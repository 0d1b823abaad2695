#pragma once

// Colours as the product stores them: 24-bit values laid out 0x00BBGGRR (red in the low
// byte), held in a signed 32-bit integer and written to files as decimal text. Pixels in
// memory use a different layout (see pixel_image.h); convert only through these helpers.

#include <cstdint>

using Colour = std::int32_t;

constexpr int redOf(Colour c) {
  return c & 0xFF;
}
constexpr int greenOf(Colour c) {
  return (c >> 8) & 0xFF;
}
constexpr int blueOf(Colour c) {
  return (c >> 16) & 0xFF;
}
constexpr Colour colourOf(int red, int green, int blue) {
  return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

constexpr Colour kBlack = 0;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlue = 0xFF0000;
// The back colour of the editor window and of the preview surfaces at design time.
constexpr Colour kWindowColour = 0xCFCBCF;

// A pixel in memory: 0xFFRRGGBB, the layout Qt's RGB32 images use, so text can be drawn
// straight onto a surface's pixels.
using Pixel = std::uint32_t;

constexpr Pixel pixelOf(Colour c) {
  return 0xFF000000u | (static_cast<Pixel>(redOf(c)) << 16) |
         (static_cast<Pixel>(greenOf(c)) << 8) | static_cast<Pixel>(blueOf(c));
}
constexpr Colour colourOfPixel(Pixel p) {
  return colourOf(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                  static_cast<int>(p & 0xFF));
}
