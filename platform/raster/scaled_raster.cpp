#include "platform/raster/scaled_raster.h"

#include <algorithm>

BufferSpan bufferSpan(int origin, int extent, double scale) {
  if (extent >= 0) {
    const int from = scaledEdge(origin, scale);
    return {from, scaledEdge(origin + extent, scale) - from};
  }
  // A negative extent covers origin, origin - 1, ..., origin + extent + 1: on the buffer, the
  // pixels of those logical pixels, in the same backward order.
  const int end = scaledEdge(origin + 1, scale);
  const int from = scaledEdge(origin + extent + 1, scale);
  return {end - 1, -(end - from)};
}

RasterScaleLift::RasterScaleLift(const PixelImage& a, const PixelImage* b)
    : a_(&a), b_(b), scaleA_(a.scale_), scaleB_(b ? b->scale_ : RasterScale{}) {
  a.scale_ = {};
  if (b) b->scale_ = {};
}

void RasterScaleLift::restore() {
  if (!lifted_) return;
  lifted_ = false;
  // Restored in reverse, so that an image lifted twice (a copy within one image) gets its
  // own scale back.
  if (b_) b_->scale_ = scaleB_;
  a_->scale_ = scaleA_;
}

void scaledCopyRect(PixelImage& dst, int dx, int dy, int w, int h, const PixelImage& src, int sx,
                    int sy) {
  if (w <= 0 || h <= 0) return;
  const RasterScale ds = dst.scale();
  const RasterScale ss = src.scale();
  const BufferSpan dxs = bufferSpan(dx, w, ds.x);
  const BufferSpan dys = bufferSpan(dy, h, ds.y);
  if (ds == ss) {
    // The same grid on both sides: the block moves by whole buffer pixels, unstretched.
    RasterScaleLift lift(dst, &src);
    copyRect(dst, dxs.origin, dys.origin, dxs.extent, dys.extent, src, scaledEdge(sx, ss.x),
             scaledEdge(sy, ss.y));
    return;
  }
  const BufferSpan sxs = bufferSpan(sx, w, ss.x);
  const BufferSpan sys = bufferSpan(sy, h, ss.y);
  RasterScaleLift lift(dst, &src);
  stretchRect(dst, dxs.origin, dys.origin, dxs.extent, dys.extent, src, sxs.origin, sys.origin,
              sxs.extent, sys.extent);
}

void scaledStretchRect(PixelImage& dst, int dx, int dy, int dw, int dh, const PixelImage& src,
                       int sx, int sy, int sw, int sh) {
  const RasterScale ds = dst.scale();
  const RasterScale ss = src.scale();
  const BufferSpan dxs = bufferSpan(dx, dw, ds.x);
  const BufferSpan dys = bufferSpan(dy, dh, ds.y);
  const BufferSpan sxs = bufferSpan(sx, sw, ss.x);
  const BufferSpan sys = bufferSpan(sy, sh, ss.y);
  RasterScaleLift lift(dst, &src);
  stretchRect(dst, dxs.origin, dys.origin, dxs.extent, dys.extent, src, sxs.origin, sys.origin,
              sxs.extent, sys.extent);
}

void scaledBlendRect(PixelImage& dst, int dx, int dy, int w, int h, const PixelImage& src, int sx,
                     int sy, int alpha) {
  if (w <= 0 || h <= 0) return;
  const RasterScale ds = dst.scale();
  const RasterScale ss = src.scale();
  const BufferSpan dxs = bufferSpan(dx, w, ds.x);
  const BufferSpan dys = bufferSpan(dy, h, ds.y);
  RasterScaleLift lift(dst, &src);
  // A blend does not stretch: the source block is read at its own place, as large as the
  // destination's.
  blendRect(dst, dxs.origin, dys.origin, dxs.extent, dys.extent, src, scaledEdge(sx, ss.x),
            scaledEdge(sy, ss.y), alpha);
}

void scaledDrawLine(PixelImage& dst, int x0, int y0, int x1, int y1, int width, Pixel p) {
  const RasterScale s = dst.scale();
  // From the middle of the first logical pixel to the middle of the last. The pen keeps its
  // width in buffer pixels: a line is a sharp stroke at any resolution, and the cost of a wide
  // pen grows with its square (a laser wipe draws hundreds of long lines a frame).
  auto middle = [](int v, double scale) { return static_cast<int>(std::floor((v + 0.5) * scale)); };
  const int bufferWidth = std::max(1, width);
  RasterScaleLift lift(dst);
  drawLine(dst, middle(x0, s.x), middle(y0, s.y), middle(x1, s.x), middle(y1, s.y), bufferWidth, p);
}
