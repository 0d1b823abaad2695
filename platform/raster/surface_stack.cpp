/*
 * Keeps a bottom-to-top list of surfaces and composes them onto one image. add and bringToFront
 * only reorder the list. composeInto reuses an output image of matching size and scale, or
 * replaces it, starts from the back colour, and copies each visible surface's screen at its
 * position, so later surfaces cover earlier ones.
 */
#include "platform/raster/surface_stack.h"

#include <algorithm>

SurfaceStack::SurfaceStack(int width, int height, Colour back)
    : width_(width), height_(height), back_(back) {}

SurfaceStack::SurfaceStack(int width, int height, Colour back, RasterScale scale)
    : width_(width), height_(height), back_(back), scale_(scale) {}

void SurfaceStack::add(Surface& surface) {
  // Adding a surface twice is ignored; it keeps its place rather than moving to the top.
  if (std::find(order_.begin(), order_.end(), &surface) == order_.end()) order_.push_back(&surface);
}

void SurfaceStack::bringToFront(Surface& surface) {
  const auto found = std::find(order_.begin(), order_.end(), &surface);
  if (found == order_.end()) return;
  // Moves the one surface to the end and keeps the others' order: [A, B, C] with A brought forward
  // gives [B, C, A].
  std::rotate(found, found + 1, order_.end());
}

PixelImage SurfaceStack::compose() const {
  PixelImage out(width_, height_, pixelOf(back_), scale_);
  composeInto(out);
  return out;
}

void SurfaceStack::composeInto(PixelImage& out) const {
  // A matching image keeps its buffer and is only refilled.
  if (out.width() != width_ || out.height() != height_ || out.scale() != scale_) {
    out = PixelImage(width_, height_, pixelOf(back_), scale_);
  } else {
    out.fill(pixelOf(back_));
  }
  for (const Surface* surface : order_) {
    if (!surface->visible()) continue;
    const PixelImage& screen = surface->screen();
    // copyRect clips to both images, so a surface partly outside the container shows only its
    // inside part.
    copyRect(out, surface->left(), surface->top(), screen.width(), screen.height(), screen, 0, 0);
  }
}
