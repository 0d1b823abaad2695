#pragma once

// PixelImage: a width x height buffer of pixels (0xFFRRGGBB), rows without padding, and the
// raster operations the preview is drawn with. Every operation clips to both images and is
// exact: copies move pixels unchanged, stretches sample the nearest source pixel, blends
// round per 8-bit channel. Nothing here knows about surfaces, screens or widgets.

#include <cstdint>
#include <vector>

#include "platform/raster/colour.h"

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Pixel fill = pixelOf(kBlack));

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Pixel* data() { return pixels_.data(); }
  const Pixel* data() const { return pixels_.data(); }

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // The pixel at (x, y); black outside the image.
  Pixel pixel(int x, int y) const { return contains(x, y) ? row(y)[x] : pixelOf(kBlack); }
  void setPixel(int x, int y, Pixel p) {
    if (contains(x, y)) row(y)[x] = p;
  }

  // Changes the size; the old pixels stay at the top left, new ones take `fill`.
  void resize(int width, int height, Pixel fill);
  void fill(Pixel p);
  void fillRect(int x, int y, int w, int h, Pixel p);

  bool operator==(const PixelImage&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// Copies the w x h rectangle at (sx, sy) of `src` to (dx, dy) of `dst`. Only pixels inside
// both images are copied; `src` and `dst` may be the same image (overlap is handled).
void copyRect(PixelImage& dst, int dx, int dy, int w, int h, const PixelImage& src, int sx, int sy);

// Stretches a span of `src` onto a span of `dst` with nearest-pixel sampling. A span is an
// origin and a signed extent: a positive extent e covers o .. o + e - 1, a negative one covers
// o, o - 1, ..., o + e + 1 in that order, so opposite signs on the two sides mirror the picture.
// A zero extent draws nothing.
void stretchRect(PixelImage& dst, int dx, int dy, int dw, int dh, const PixelImage& src, int sx,
                 int sy, int sw, int sh);

// Blends the w x h rectangle at (sx, sy) of `src` over (dx, dy) of `dst` with the constant
// opacity `alpha` (0..255): each channel becomes (src * alpha + dst * (255 - alpha)) / 255,
// rounded to nearest.
void blendRect(PixelImage& dst, int dx, int dy, int w, int h, const PixelImage& src, int sx, int sy,
               int alpha);

// Draws a line from (x0, y0) to (x1, y1). Width 1 draws the one-pixel line without its end
// point; a wider line stamps a round pen of that diameter along the whole line, end included.
void drawLine(PixelImage& dst, int x0, int y0, int x1, int y1, int width, Pixel p);
