#include "platform/raster/pixel_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

PixelImage::PixelImage(int width, int height, Pixel fillPixel)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fillPixel) {}

void PixelImage::resize(int width, int height, Pixel fillPixel) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  PixelImage resized(width, height, fillPixel);
  copyRect(resized, 0, 0, width_, height_, *this, 0, 0);
  *this = std::move(resized);
}

void PixelImage::fill(Pixel p) {
  std::fill(pixels_.begin(), pixels_.end(), p);
}

void PixelImage::fillRect(int x, int y, int w, int h, Pixel p) {
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + std::max(w, 0), width_);
  const int bottom = std::min(y + std::max(h, 0), height_);
  for (int row = top; row < bottom; ++row)
    std::fill(this->row(row) + left, this->row(row) + right, p);
}

namespace {

// Clips a copy of a w x h rectangle between two images: shrinks the rectangle and moves both
// origins so that every remaining pixel lies inside both. Returns false when nothing is left.
bool clipCopy(int& dx, int& dy, int& w, int& h, int& sx, int& sy, const PixelImage& dst,
              const PixelImage& src) {
  auto clipAxis = [](int& d, int& s, int& extent, int dLimit, int sLimit) {
    const int shift = std::max({0, -d, -s});
    d += shift;
    s += shift;
    extent -= shift;
    extent = std::min({extent, dLimit - d, sLimit - s});
  };
  clipAxis(dx, sx, w, dst.width(), src.width());
  clipAxis(dy, sy, h, dst.height(), src.height());
  return w > 0 && h > 0;
}

// Maps the positions of a destination span onto a source span (nearest pixel, sampled at the
// centre of each destination pixel). Entries outside either image are -1 in `srcOf`.
void mapSpan(int dOrigin, int dExtent, int sOrigin, int sExtent, int dLimit, int sLimit,
             std::vector<int>& dstPos, std::vector<int>& srcPos) {
  const int dCount = std::abs(dExtent);
  const int sCount = std::abs(sExtent);
  const int dStep = dExtent > 0 ? 1 : -1;
  const int sStep = sExtent > 0 ? 1 : -1;
  dstPos.clear();
  srcPos.clear();
  for (int k = 0; k < dCount; ++k) {
    const int d = dOrigin + dStep * k;
    if (d < 0 || d >= dLimit) continue;
    const auto j = static_cast<int>((2LL * k + 1) * sCount / (2LL * dCount));
    const int s = sOrigin + sStep * j;
    if (s < 0 || s >= sLimit) continue;
    dstPos.push_back(d);
    srcPos.push_back(s);
  }
}

}  // namespace

void copyRect(PixelImage& dst, int dx, int dy, int w, int h, const PixelImage& src, int sx,
              int sy) {
  if (!clipCopy(dx, dy, w, h, sx, sy, dst, src)) return;
  const auto bytes = static_cast<std::size_t>(w) * sizeof(Pixel);
  if (&dst == &src && dy > sy) {
    for (int r = h - 1; r >= 0; --r)
      std::memmove(dst.row(dy + r) + dx, src.row(sy + r) + sx, bytes);
    return;
  }
  for (int r = 0; r < h; ++r) std::memmove(dst.row(dy + r) + dx, src.row(sy + r) + sx, bytes);
}

void stretchRect(PixelImage& dst, int dx, int dy, int dw, int dh, const PixelImage& src, int sx,
                 int sy, int sw, int sh) {
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  if (dw == sw && dh == sh && dw > 0 && dh > 0 && &dst != &src) {
    copyRect(dst, dx, dy, dw, dh, src, sx, sy);
    return;
  }
  std::vector<int> dxs, sxs, dys, sys;
  mapSpan(dx, dw, sx, sw, dst.width(), src.width(), dxs, sxs);
  mapSpan(dy, dh, sy, sh, dst.height(), src.height(), dys, sys);
  if (dxs.empty() || dys.empty()) return;
  // Reading from a copy keeps a stretch within one image exact.
  const PixelImage* from = &src;
  PixelImage copy;
  if (&dst == &src) {
    copy = src;
    from = &copy;
  }
  for (std::size_t r = 0; r < dys.size(); ++r) {
    Pixel* out = dst.row(dys[r]);
    const Pixel* in = from->row(sys[r]);
    for (std::size_t c = 0; c < dxs.size(); ++c) out[dxs[c]] = in[sxs[c]];
  }
}

namespace {

// Four pixels' channels as 16-bit lanes: wide enough for s * a + d * (255 - a) + 127.
using Channels8 = std::uint8_t __attribute__((vector_size(16)));
using Channels16 = std::uint16_t __attribute__((vector_size(32)));

// One channel: (s * a + d * (255 - a) + 127) / 255. For t below 65535, (t + 1 + (t >> 8)) >> 8
// is exactly t / 255, and t is at most 65152 here.
inline std::uint32_t blendChannel(std::uint32_t s, std::uint32_t d, std::uint32_t a,
                                  std::uint32_t b) {
  const std::uint32_t t = s * a + d * b + 127u;
  return (t + 1u + (t >> 8)) >> 8;
}

}  // namespace

void blendRect(PixelImage& dst, int dx, int dy, int w, int h, const PixelImage& src, int sx, int sy,
               int alpha) {
  alpha = std::clamp(alpha, 0, 255);
  if (alpha == 0 || !clipCopy(dx, dy, w, h, sx, sy, dst, src)) return;
  const auto a = static_cast<std::uint32_t>(alpha);
  const std::uint32_t b = 255 - a;
  const Channels16 a16 = Channels16{} + static_cast<std::uint16_t>(a);
  const Channels16 b16 = Channels16{} + static_cast<std::uint16_t>(b);
  // Four pixels at a time, every channel alike: the opaque alpha channel blends to itself.
  for (int r = 0; r < h; ++r) {
    Pixel* out = dst.row(dy + r) + dx;
    const Pixel* in = src.row(sy + r) + sx;
    int c = 0;
    for (; c + 4 <= w; c += 4) {
      Channels8 s8;
      Channels8 d8;
      std::memcpy(&s8, in + c, sizeof s8);
      std::memcpy(&d8, out + c, sizeof d8);
      Channels16 t = __builtin_convertvector(s8, Channels16) * a16 +
                     __builtin_convertvector(d8, Channels16) * b16 + 127;
      t = (t + 1 + (t >> 8)) >> 8;
      const Channels8 blended = __builtin_convertvector(t, Channels8);
      std::memcpy(out + c, &blended, sizeof blended);
    }
    for (; c < w; ++c) {
      const Pixel s = in[c];
      const Pixel d = out[c];
      out[c] = 0xFF000000u | (blendChannel((s >> 16) & 0xFFu, (d >> 16) & 0xFFu, a, b) << 16) |
               (blendChannel((s >> 8) & 0xFFu, (d >> 8) & 0xFFu, a, b) << 8) |
               blendChannel(s & 0xFFu, d & 0xFFu, a, b);
    }
  }
}

void drawLine(PixelImage& dst, int x0, int y0, int x1, int y1, int width, Pixel p) {
  const int ddx = std::abs(x1 - x0);
  const int ddy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  const bool thin = width <= 1;
  // A round pen: the offsets of a filled disc of the pen's diameter, centred on the point.
  std::vector<std::pair<int, int>> pen;
  if (!thin) {
    const double radius = width / 2.0;
    const int reach = width / 2;
    for (int oy = -reach; oy <= reach; ++oy) {
      for (int ox = -reach; ox <= reach; ++ox) {
        const double cx = ox + (width % 2 == 0 ? 0.5 : 0.0);
        const double cy = oy + (width % 2 == 0 ? 0.5 : 0.0);
        if (cx * cx + cy * cy <= radius * radius) pen.emplace_back(ox, oy);
      }
    }
  }
  int x = x0;
  int y = y0;
  int error = ddx + ddy;
  for (;;) {
    const bool end = x == x1 && y == y1;
    if (thin) {
      if (end) break;
      dst.setPixel(x, y, p);
    } else {
      for (const auto& [ox, oy] : pen) dst.setPixel(x + ox, y + oy, p);
      if (end) break;
    }
    const int twice = 2 * error;
    if (twice >= ddy) {
      error += ddy;
      x += stepX;
    }
    if (twice <= ddx) {
      error += ddx;
      y += stepY;
    }
  }
}
