#pragma once

// PixelImage: a width x height buffer of pixels (0xFFRRGGBB), rows without padding, and the
// raster operations the preview is drawn with. Every operation clips to both images and is
// exact: copies move pixels unchanged, stretches sample the nearest source pixel, blends
// round per 8-bit channel. Nothing here knows about surfaces, screens or widgets.
//
// An image may carry a raster scale: its coordinates are then logical pixels, each standing for
// scale.x by scale.y pixels of its buffer, as a drawing surface of a high-resolution screen
// keeps the coordinates of a small one. Every operation maps its rectangles, spans and points onto
// the buffer by the same rule — an edge at logical x lies at buffer
// round(x * scale.x) — and then works on the buffer's own pixels, so a copy of a logical block
// copies every buffer pixel of it. width() and height() are logical; row() and data() address
// the buffer, whose size bufferWidth() and bufferHeight() give.

#include <cstdint>
#include <vector>

#include "platform/raster/colour.h"

struct RasterScale {
  double x = 1.0;
  double y = 1.0;
  bool isUnit() const { return x == 1.0 && y == 1.0; }
  bool operator==(const RasterScale&) const = default;
};

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Pixel fill = pixelOf(kBlack));
  // A logical width x height image over a buffer of round(width * scale.x) x
  // round(height * scale.y) pixels.
  PixelImage(int width, int height, Pixel fill, RasterScale scale);

  int width() const { return scale_.isUnit() ? width_ : logicalWidth_; }
  int height() const { return scale_.isUnit() ? height_ : logicalHeight_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  RasterScale scale() const { return scale_; }
  int bufferWidth() const { return width_; }
  int bufferHeight() const { return height_; }

  Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Pixel* data() { return pixels_.data(); }
  const Pixel* data() const { return pixels_.data(); }

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
  // The pixel at (x, y) (of a scaled image: the buffer pixel at the middle of the logical one);
  // black outside the image.
  Pixel pixel(int x, int y) const {
    if (!scale_.isUnit()) return scaledPixel(x, y);
    return contains(x, y) ? row(y)[x] : pixelOf(kBlack);
  }
  void setPixel(int x, int y, Pixel p) {
    if (!scale_.isUnit()) {
      fillRect(x, y, 1, 1, p);
      return;
    }
    if (contains(x, y)) row(y)[x] = p;
  }

  // Changes the size; the old pixels stay at the top left, new ones take `fill`.
  void resize(int width, int height, Pixel fill);
  void fill(Pixel p);
  void fillRect(int x, int y, int w, int h, Pixel p);

  bool operator==(const PixelImage&) const = default;

 private:
  friend class RasterScaleLift;
  Pixel scaledPixel(int x, int y) const;

  int width_ = 0;  // of the buffer
  int height_ = 0;
  int logicalWidth_ = 0;
  int logicalHeight_ = 0;
  // Lifted to the unit scale for the length of one operation on the buffer (scaled_raster.h).
  mutable RasterScale scale_;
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

// One part of a blend across rows: the columns x .. x + w - 1, blended with opacity `alpha`.
struct BlendSpan {
  int x = 0;
  int w = 0;
  int alpha = 0;
};

// Blends the rows y .. y + h - 1 of `src` over the same place in `dst`, each span of columns
// with its own opacity: the same pixels as one blendRect per span at (span.x, y), span.w x h,
// for spans that do not overlap. The pictures are read row by row, which is what narrow spans
// side by side need to read them in order.
void blendSpans(PixelImage& dst, const PixelImage& src, int y, int h,
                const std::vector<BlendSpan>& spans);

// Draws a line from (x0, y0) to (x1, y1). Width 1 draws the one-pixel line without its end
// point; a wider line stamps a round pen of that diameter along the whole line, end included.
void drawLine(PixelImage& dst, int x0, int y0, int x1, int y1, int width, Pixel p);
