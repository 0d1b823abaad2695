#pragma once

// EffectSurfaces: the drawing surfaces of the 200 x 150 preview and the container that
// clips and stacks them. shownSurface is the visible preview on top, incomingSurface the next
// picture beneath it, compositionSurface the composition surface (never visible) and scratchSurface
// the scratch surface, kept out of view until an effect moves it in. The editor window shows
// compose(); the player builds the same set at screen size.

#include "platform/raster/colour.h"
#include "platform/raster/pixel_image.h"
#include "platform/raster/surface.h"
#include "platform/raster/surface_stack.h"

inline constexpr int kPreviewWidth = 200;
inline constexpr int kPreviewHeight = 150;
// Where the scratch surface waits out of view: 100000 twips below the container.
inline constexpr int kScratchParkedTop = 100000 / 15;

struct EffectSurfaces {
  explicit EffectSurfaces(int width = kPreviewWidth, int height = kPreviewHeight);
  // The same surfaces over finer pictures: sizes and coordinates stay those of width x height,
  // each pixel standing for scale.x by scale.y pixels of the pictures (pixel_image.h).
  EffectSurfaces(int width, int height, RasterScale scale);
  EffectSurfaces(const EffectSurfaces&) = delete;
  EffectSurfaces& operator=(const EffectSurfaces&) = delete;

  Surface shownSurface;
  Surface incomingSurface;
  Surface compositionSurface;
  Surface scratchSurface;
  SurfaceStack container;

  PixelImage compose() const { return container.compose(); }
};
