#pragma once

// Colours as the product stores them: 24-bit values laid out 0x00BBGGRR (red in the low
// byte), held in a signed 32-bit integer and written to files as decimal text.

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
