#pragma once

// The wide line by definition, for tests of faster line code: a round pen of the line's width
// stamped at every point the stepping visits, the end included. Slow and plain on purpose.

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/raster/pixel_image.h"

inline void stampedLine(PixelImage& dst, int x0, int y0, int x1, int y1, int width, Pixel p) {
  std::vector<std::pair<int, int>> pen;
  const double radius = width / 2.0;
  const int reach = width / 2;
  for (int oy = -reach; oy <= reach; ++oy) {
    for (int ox = -reach; ox <= reach; ++ox) {
      const double cx = ox + (width % 2 == 0 ? 0.5 : 0.0);
      const double cy = oy + (width % 2 == 0 ? 0.5 : 0.0);
      if (cx * cx + cy * cy <= radius * radius) pen.emplace_back(ox, oy);
    }
  }
  const int ddx = std::abs(x1 - x0);
  const int ddy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  int x = x0;
  int y = y0;
  int error = ddx + ddy;
  for (;;) {
    for (const auto& [ox, oy] : pen) dst.setPixel(x + ox, y + oy, p);
    if (x == x1 && y == y1) break;
    const int twice = 2 * error;
    if (twice >= ddy) {
      error += ddy;
      x += stepX;
    }
    if (twice <= ddx) {
      error += ddx;
      y += stepY;
    }
  }
}
