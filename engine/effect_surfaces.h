#pragma once

// PreviewSurfaces: the drawing surfaces of the 200 x 150 preview and the container that
// clips and stacks them. PicDst is the visible preview on top, PicSource the next picture
// beneath it, P4 the composition surface (never visible) and PicTmp the scratch surface,
// kept out of view until an effect moves it in. The editor window shows compose(); the player
// builds the same set at screen size.

#include "platform/raster/colour.h"
#include "platform/raster/pixel_image.h"
#include "platform/raster/surface.h"
#include "platform/raster/surface_stack.h"

inline constexpr int kPreviewWidth = 200;
inline constexpr int kPreviewHeight = 150;
// Where the scratch surface waits out of view: 100000 twips below the container.
inline constexpr int kScratchParkedTop = 100000 / 15;

struct PreviewSurfaces {
  explicit PreviewSurfaces(int width = kPreviewWidth, int height = kPreviewHeight);
  // The same surfaces over finer pictures: sizes and coordinates stay those of width x height,
  // each pixel standing for scale.x by scale.y pixels of the pictures (pixel_image.h).
  PreviewSurfaces(int width, int height, RasterScale scale);
  PreviewSurfaces(const PreviewSurfaces&) = delete;
  PreviewSurfaces& operator=(const PreviewSurfaces&) = delete;

  Surface PicDst;
  Surface PicSource;
  Surface P4;
  Surface PicTmp;
  SurfaceStack PicContainer;

  PixelImage compose() const { return PicContainer.compose(); }
};
