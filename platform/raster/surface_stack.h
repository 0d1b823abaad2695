#pragma once

// SurfaceStack: the container that clips its child surfaces to its own rectangle and stacks
// them. compose() gives the picture the container shows: its back colour, then the screen of
// every visible child at its position, from the bottom of the stacking order to the top. The
// stack does not own its surfaces.

#include <vector>

#include "platform/raster/colour.h"
#include "platform/raster/pixel_image.h"
#include "platform/raster/surface.h"

class SurfaceStack {
 public:
  SurfaceStack(int width, int height, Colour back = kWindowColour);
  // A container whose picture has the raster scale of its surfaces (pixel_image.h).
  SurfaceStack(int width, int height, Colour back, RasterScale scale);

  int width() const { return width_; }
  int height() const { return height_; }

  // Adds `surface` on top of the others.
  void add(Surface& surface);
  void bringToFront(Surface& surface);
  // Bottom first.
  const std::vector<Surface*>& order() const { return order_; }
  bool isOnTop(const Surface& surface) const {
    return !order_.empty() && order_.back() == &surface;
  }

  PixelImage compose() const;
  void composeInto(PixelImage& out) const;

 private:
  int width_;
  int height_;
  Colour back_;
  RasterScale scale_;
  std::vector<Surface*> order_;
};
