/*
 * Builds a 24-bit BMP in memory. A 54-byte header (a 14-byte file header and a 40-byte info
 * header, written little-endian by put32) is followed by rows of blue, green and red bytes, each
 * row padded to a multiple of four.
 */
#include "tests/support/bmp_fixture.h"

#include <cstddef>

std::string solidBmp(int width, int height, unsigned char red, unsigned char green,
                     unsigned char blue) {
  // A width of 5 needs 15 bytes per row, padded to 18.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const int size = 54 + rowBytes * height;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  auto put32 = [&](int at, int value) {
    for (int i = 0; i < 4; ++i)
      bytes[static_cast<std::size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto at = static_cast<std::size_t>(54 + y * rowBytes + x * 3);
      bytes[at] = static_cast<char>(blue);
      bytes[at + 1] = static_cast<char>(green);
      bytes[at + 2] = static_cast<char>(red);
    }
  }
  return bytes;
}
