#pragma once

// The raster operations on images that carry a raster scale (pixel_image.h): each maps its
// logical rectangles, spans, points and widths onto the images' buffers and runs the ordinary
// operation there, with the images' scales lifted to the unit scale for that one call. The two
// images of a copy may have different scales; where the mapped rectangles then differ in size,
// the copy becomes a nearest-pixel stretch. A line keeps its pen width in buffer pixels.
// Internal to the raster layer.

#include <cmath>

#include "platform/raster/pixel_image.h"

// A buffer edge: the logical edge `x` at `scale` lies at round(x * scale).
inline int scaledEdge(int x, double scale) {
  return static_cast<int>(std::lround(x * scale));
}

// A logical span (origin and signed extent, as stretchRect takes them) on the buffer.
struct BufferSpan {
  int origin = 0;
  int extent = 0;
};
BufferSpan bufferSpan(int origin, int extent, double scale);

inline bool isScaled(const PixelImage& a, const PixelImage& b) {
  return !a.scale().isUnit() || !b.scale().isUnit();
}

// Sets one or two images to the unit scale until it goes away (or restore() is called).
class RasterScaleLift {
 public:
  explicit RasterScaleLift(const PixelImage& a, const PixelImage* b = nullptr);
  ~RasterScaleLift() { restore(); }
  RasterScaleLift(const RasterScaleLift&) = delete;
  RasterScaleLift& operator=(const RasterScaleLift&) = delete;
  void restore();

 private:
  const PixelImage* a_;
  const PixelImage* b_;
  RasterScale scaleA_;
  RasterScale scaleB_;
  bool lifted_ = true;
};

void scaledCopyRect(PixelImage& dst, int dx, int dy, int w, int h, const PixelImage& src, int sx,
                    int sy);
void scaledStretchRect(PixelImage& dst, int dx, int dy, int dw, int dh, const PixelImage& src,
                       int sx, int sy, int sw, int sh);
void scaledBlendRect(PixelImage& dst, int dx, int dy, int w, int h, const PixelImage& src, int sx,
                     int sy, int alpha);
void scaledDrawLine(PixelImage& dst, int x0, int y0, int x1, int y1, int width, Pixel p);
