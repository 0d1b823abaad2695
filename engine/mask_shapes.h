#pragma once

// The seven display masks, computed: one opacity function per shape, sampled at full size for
// the 700 x 75 mask sheet the preview composes with, and at a fifth of that for the 140 x 15
// strip from which the mask panel's thumbnails are built, so thumbnails and masks always agree.
// This file draws nothing; it only produces opacity maps (0 background only .. 255 image only).

#include <cstdint>
#include <vector>

// A grey map of opacities, row by row.
struct OpacityMap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;

  std::uint8_t at(int x, int y) const {
    return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

inline constexpr int kMaskShapeCount = 7;
inline constexpr int kMaskTileWidth = 100;  // a tile is the top-left quarter of 200 x 150
inline constexpr int kMaskTileHeight = 75;
inline constexpr int kStripCellWidth = 20;
inline constexpr int kStripCellHeight = 15;
inline constexpr int kThumbnailWidth = 40;
inline constexpr int kThumbnailHeight = 30;

// Opacity of mask `mask` (1..7) at the point (u, v) of the preview's top-left quarter, in
// preview pixels from its top-left corner (u in 0..100, v in 0..75; the quarter's far corner
// is the centre of the preview). Every mask is symmetric about the preview's centre lines,
// opaque in the central 92 x 60 rectangle, and never less opaque towards the centre along a
// column or a row.
double maskOpacity(int mask, double u, double v);

// The mask sheet: tile m (1..7) at x = 100 (m - 1); pixel (x, y) of a tile is the opacity at
// preview pixel (x + 1, y + 1).
OpacityMap maskSheet();

// The thumbnail strip: seven 20 x 15 cells, each the corresponding tile at a fifth of its size.
OpacityMap maskStrip();

// Thumbnail b (1..7), 40 x 30 on black, built from the strip by mirroring its cell into the
// four quarters the way the mask panel has always built it.
OpacityMap maskThumbnail(const OpacityMap& strip, int b);
