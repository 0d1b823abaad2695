#include "engine/mask_shapes.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr double kCentreX = 100.0;
constexpr double kCentreY = 75.0;

double clamp01(double t) {
  return std::clamp(t, 0.0, 1.0);
}

// Distance from the nearest border, in pixels.
double borderDistance(double u, double v) {
  return std::min(u, v);
}

// Radius in the ellipse that touches the four border midpoints: 0 at the centre, 1 on it.
double ellipseRadius(double u, double v) {
  const double x = (kCentreX - u) / kCentreX;
  const double y = (kCentreY - v) / kCentreY;
  return std::sqrt(x * x + y * y);
}

// Normal distance inside the diamond whose corners are the border midpoints, in pixels.
double diamondDistance(double u, double v) {
  const double s = 1.0 - ((kCentreX - u) / kCentreX + (kCentreY - v) / kCentreY);
  // The diamond's edge runs from (0, 75) to (100, 0); one unit of s is 60 pixels across it.
  return s * (kCentreX * kCentreY) / std::hypot(kCentreX, kCentreY);
}

std::uint8_t toByte(double opacity) {
  return static_cast<std::uint8_t>(std::lround(clamp01(opacity) * 255.0));
}

}  // namespace

double maskOpacity(int mask, double u, double v) {
  switch (mask) {
    case 1:  // narrow soft edge along the four sides
      return clamp01(borderDistance(u, v) / 10.0);
    case 2:  // wide soft edge
      return clamp01(borderDistance(u, v) / 25.0);
    case 3:  // wide soft edge that starts partly opaque at the border
      return 0.4 + 0.6 * clamp01(borderDistance(u, v) / 25.0);
    case 4:  // ellipse filling the preview, narrow soft edge
      return clamp01((1.0 - ellipseRadius(u, v)) * 87.5 / 10.0);
    case 5:  // smaller ellipse, wide soft edge; border midpoints and corners stay background
      return clamp01((0.97 - ellipseRadius(u, v)) / 0.35);
    case 6:  // very wide soft edge that reaches the border midpoints only faintly
      return clamp01((1.08 - ellipseRadius(u, v)) / 0.46);
    case 7:  // diamond on the border midpoints, narrow soft edge
      return clamp01(diamondDistance(u, v) / 6.0);
    default:
      assert(false && "masks are numbered 1 to 7");
      return 1.0;
  }
}

OpacityMap maskSheet() {
  OpacityMap sheet{kMaskShapeCount * kMaskTileWidth, kMaskTileHeight, {}};
  sheet.values.resize(static_cast<std::size_t>(sheet.width * sheet.height));
  for (int m = 1; m <= kMaskShapeCount; ++m) {
    for (int y = 0; y < kMaskTileHeight; ++y) {
      for (int x = 0; x < kMaskTileWidth; ++x) {
        sheet.values[static_cast<std::size_t>(y * sheet.width + (m - 1) * kMaskTileWidth + x)] =
            toByte(maskOpacity(m, x + 1, y + 1));
      }
    }
  }
  return sheet;
}

OpacityMap maskStrip() {
  constexpr int kScale = kMaskTileWidth / kStripCellWidth;  // 5, the same both ways
  static_assert(kMaskTileHeight / kStripCellHeight == kScale);
  OpacityMap strip{kMaskShapeCount * kStripCellWidth, kStripCellHeight, {}};
  strip.values.resize(static_cast<std::size_t>(strip.width * strip.height));
  for (int m = 1; m <= kMaskShapeCount; ++m) {
    for (int j = 0; j < kStripCellHeight; ++j) {
      for (int i = 0; i < kStripCellWidth; ++i) {
        // The average over the 5 x 5 sheet pixels that the strip pixel stands for.
        double sum = 0;
        for (int dy = 0; dy < kScale; ++dy) {
          for (int dx = 0; dx < kScale; ++dx) {
            sum += maskOpacity(m, i * kScale + dx + 1, j * kScale + dy + 1);
          }
        }
        strip.values[static_cast<std::size_t>(j * strip.width + (m - 1) * kStripCellWidth + i)] =
            toByte(sum / (kScale * kScale));
      }
    }
  }
  return strip;
}

OpacityMap maskThumbnail(const OpacityMap& strip, int b) {
  assert(b >= 1 && b <= kMaskShapeCount);
  OpacityMap tile{kThumbnailWidth, kThumbnailHeight, {}};
  tile.values.assign(static_cast<std::size_t>(kThumbnailWidth * kThumbnailHeight), 0);
  auto set = [&tile](int x, int y, std::uint8_t value) {
    if (x < 0 || y < 0 || x >= tile.width || y >= tile.height) return;
    tile.values[static_cast<std::size_t>(y * tile.width + x)] = value;
  };
  for (int i = 1; i <= kStripCellWidth; ++i) {
    for (int j = 1; j <= kStripCellHeight; ++j) {
      // The last column repeats the one before it.
      const int column = i == kStripCellWidth ? i - 2 : i - 1;
      const std::uint8_t value = strip.at(kStripCellWidth * (b - 1) + column, j - 1);
      set(i, j, value);
      set(kThumbnailWidth - i, j, value);
      set(i, kThumbnailHeight - j, value);
      set(kThumbnailWidth - i, kThumbnailHeight - j, value);
    }
  }
  return tile;
}
