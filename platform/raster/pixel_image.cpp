#include "platform/raster/pixel_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/raster/scaled_raster.h"

PixelImage::PixelImage(int width, int height, Pixel fillPixel)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      logicalWidth_(width_),
      logicalHeight_(height_),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fillPixel) {}

PixelImage::PixelImage(int width, int height, Pixel fillPixel, RasterScale scale)
    : PixelImage(scaledEdge(std::max(width, 0), scale.x), scaledEdge(std::max(height, 0), scale.y),
                 fillPixel) {
  logicalWidth_ = std::max(width, 0);
  logicalHeight_ = std::max(height, 0);
  scale_ = scale;
}

Pixel PixelImage::scaledPixel(int x, int y) const {
  if (!contains(x, y)) return pixelOf(kBlack);
  const int bx = std::min(width_ - 1, static_cast<int>((x + 0.5) * scale_.x));
  const int by = std::min(height_ - 1, static_cast<int>((y + 0.5) * scale_.y));
  return row(by)[bx];
}

void PixelImage::resize(int width, int height, Pixel fillPixel) {
  if (!scale_.isUnit()) {
    if (width == logicalWidth_ && height == logicalHeight_) return;
    PixelImage resized(width, height, fillPixel, scale_);
    RasterScaleLift lift(resized, this);
    copyRect(resized, 0, 0, width_, height_, *this, 0, 0);
    lift.restore();
    *this = std::move(resized);
    return;
  }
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
  if (!scale_.isUnit()) {
    const BufferSpan across = bufferSpan(x, std::max(w, 0), scale_.x);
    const BufferSpan down = bufferSpan(y, std::max(h, 0), scale_.y);
    RasterScaleLift lift(*this);
    fillRect(across.origin, down.origin, across.extent, down.extent, p);
    return;
  }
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

namespace {

// Rows up to this many pixels are copied without a library call.
constexpr int kLongestInlineCopy = 128;

// w >= 8: groups of eight pixels, the last one overlapping the one before as needed.
void copyRow(Pixel* out, const Pixel* in, int w) {
  int c = 0;
  for (; c + 8 <= w; c += 8) std::memcpy(out + c, in + c, 8 * sizeof(Pixel));
  if (c < w) std::memcpy(out + w - 8, in + w - 8, 8 * sizeof(Pixel));
}

}  // namespace

void copyRect(PixelImage& dst, int dx, int dy, int w, int h, const PixelImage& src, int sx,
              int sy) {
  if (isScaled(dst, src)) return scaledCopyRect(dst, dx, dy, w, h, src, sx, sy);
  if (!clipCopy(dx, dy, w, h, sx, sy, dst, src)) return;
  const auto bytes = static_cast<std::size_t>(w) * sizeof(Pixel);
  if (&dst == &src && dy > sy) {
    for (int r = h - 1; r >= 0; --r)
      std::memmove(dst.row(dy + r) + dx, src.row(sy + r) + sx, bytes);
    return;
  }
  if (&dst != &src && w >= 4 && w <= 16) {
    // Small blocks (the polar wipes copy tens of thousands per preview) are copied four pixels
    // at a time, the groups overlapping as needed, which costs less than a library call per row.
    // Pointers and strides are taken once: the pixels written could otherwise alias the
    // images' own sizes, which would be read again for every row.
    const int last = w - 4;
    const Pixel* in = src.row(sy) + sx;
    Pixel* out = dst.row(dy) + dx;
    const std::ptrdiff_t inStride = src.width();
    const std::ptrdiff_t outStride = dst.width();
    auto copyRows = [&](auto groups) {
      for (int r = 0; r < h; ++r, in += inStride, out += outStride) {
        for (const int c : groups) std::memcpy(out + c, in + c, 4 * sizeof(Pixel));
      }
    };
    if (w <= 8) {
      copyRows(std::array<int, 2>{0, last});
    } else {
      copyRows(std::array<int, 4>{0, 4, std::min(8, last), last});
    }
    return;
  }
  if (&dst != &src && w >= 8 && w <= kLongestInlineCopy) {
    // Blocks of a few dozen pixels (a block copied on a high-resolution screen) are copied in a
    // plain loop: a library call per row costs more than its short row.
    const Pixel* in = src.row(sy) + sx;
    Pixel* out = dst.row(dy) + dx;
    const std::ptrdiff_t inStride = src.width();
    const std::ptrdiff_t outStride = dst.width();
    for (int r = 0; r < h; ++r, in += inStride, out += outStride) copyRow(out, in, w);
    return;
  }
  for (int r = 0; r < h; ++r) std::memmove(dst.row(dy + r) + dx, src.row(sy + r) + sx, bytes);
}

void stretchRect(PixelImage& dst, int dx, int dy, int dw, int dh, const PixelImage& src, int sx,
                 int sy, int sw, int sh) {
  if (isScaled(dst, src)) return scaledStretchRect(dst, dx, dy, dw, dh, src, sx, sy, sw, sh);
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
  // The destination columns are consecutive (forwards or backwards), so each row reads the
  // source through the column map alone; a row that repeats the source row of the one before
  // (an enlarged picture) is a copy of that row.
  const auto columns = static_cast<std::ptrdiff_t>(dxs.size());
  const std::ptrdiff_t firstColumn = std::min(dxs.front(), dxs.back());
  const bool forwards = dxs.front() <= dxs.back();
  const int* sourceColumn = sxs.data();
  for (std::size_t r = 0; r < dys.size(); ++r) {
    Pixel* out = dst.row(dys[r]) + firstColumn;
    if (r > 0 && sys[r] == sys[r - 1]) {
      std::memcpy(out, dst.row(dys[r - 1]) + firstColumn,
                  static_cast<std::size_t>(columns) * sizeof(Pixel));
      continue;
    }
    const Pixel* in = from->row(sys[r]);
    if (forwards) {
      for (std::ptrdiff_t c = 0; c < columns; ++c) out[c] = in[sourceColumn[c]];
    } else {
      for (std::ptrdiff_t c = 0; c < columns; ++c) out[columns - 1 - c] = in[sourceColumn[c]];
    }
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

namespace {

// Blends `w` pixels of `in` over `out` with the opacity a (1..255). Two channels at a time, each
// in its own 16-bit lane: red and blue, then alpha and green. A lane holds
// s * a + d * (255 - a) + 127 <= 65152, so no lane spills into the next, and
// (t + 1 + (t >> 8)) >> 8 equals t / 255 for every such t: the result is exactly
// (s * a + d * (255 - a) + 127) / 255 per channel, and an opaque alpha byte stays 0xFF.
void blendRow(Pixel* out, const Pixel* in, int w, std::uint32_t a) {
  const std::uint32_t b = 255 - a;
  const Channels16 a16 = Channels16{} + static_cast<std::uint16_t>(a);
  const Channels16 b16 = Channels16{} + static_cast<std::uint16_t>(b);
  // Four pixels at a time, every channel alike: the opaque alpha channel blends to itself.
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

}  // namespace

void blendRect(PixelImage& dst, int dx, int dy, int w, int h, const PixelImage& src, int sx, int sy,
               int alpha) {
  if (isScaled(dst, src)) return scaledBlendRect(dst, dx, dy, w, h, src, sx, sy, alpha);
  alpha = std::clamp(alpha, 0, 255);
  if (alpha == 0 || !clipCopy(dx, dy, w, h, sx, sy, dst, src)) return;
  const auto a = static_cast<std::uint32_t>(alpha);
  for (int r = 0; r < h; ++r) blendRow(dst.row(dy + r) + dx, src.row(sy + r) + sx, w, a);
}

void blendSpans(PixelImage& dst, const PixelImage& src, int y, int h,
                const std::vector<BlendSpan>& spans) {
  if (dst.scale() != src.scale()) {
    for (const BlendSpan& span : spans)
      blendRect(dst, span.x, y, span.w, h, src, span.x, y, span.alpha);
    return;
  }
  // On the buffers, clipped to both pictures, as blendRect would place each span.
  const RasterScale scale = dst.scale();
  const BufferSpan down = bufferSpan(y, std::max(h, 0), scale.y);
  struct Placed {
    int x;
    int w;
    std::uint32_t alpha;
  };
  std::vector<Placed> placed;
  placed.reserve(spans.size());
  for (const BlendSpan& span : spans) {
    const int alpha = std::clamp(span.alpha, 0, 255);
    if (alpha == 0 || span.w <= 0) continue;
    const BufferSpan across = bufferSpan(span.x, span.w, scale.x);
    placed.push_back({across.origin, across.extent, static_cast<std::uint32_t>(alpha)});
  }
  RasterScaleLift lift(dst, &src);
  int top = 0;
  int rows = 0;
  std::size_t kept = 0;
  for (const Placed& span : placed) {
    int dx = span.x;
    int sx = dx;
    int w = span.w;
    top = down.origin;
    int sy = top;
    rows = down.extent;
    if (!clipCopy(dx, top, w, rows, sx, sy, dst, src)) continue;
    placed[kept++] = {dx, w, span.alpha};
  }
  placed.resize(kept);
  for (int r = 0; r < rows && !placed.empty(); ++r) {
    Pixel* out = dst.row(top + r);
    const Pixel* in = src.row(top + r);
    for (const Placed& span : placed) blendRow(out + span.x, in + span.x, span.w, span.alpha);
  }
}

namespace {

// Pens up to this diameter are worked out once and kept; wider ones (rare) at every call.
constexpr int kLargestKeptPen = 32;

// A round pen: for each of its rows, from `top` downwards, the first and last column it covers
// relative to the point it is centred on. A row whose first column lies after its last is
// empty.
struct Pen {
  int top = 0;
  std::vector<int> left;
  std::vector<int> right;

  int rows() const { return static_cast<int>(left.size()); }
  int bottom() const { return top + rows() - 1; }
};

// The filled disc of the pen's diameter, centred on the point's pixel for odd widths and on
// that pixel's top left corner for even ones.
Pen makePen(int width) {
  Pen pen;
  const double radius = width / 2.0;
  const int reach = width / 2;
  const double shift = width % 2 == 0 ? 0.5 : 0.0;
  pen.top = -reach;
  for (int oy = -reach; oy <= reach; ++oy) {
    int first = reach + 1;
    int last = -reach - 1;
    for (int ox = -reach; ox <= reach; ++ox) {
      const double cx = ox + shift;
      const double cy = oy + shift;
      if (cx * cx + cy * cy > radius * radius) continue;
      first = std::min(first, ox);
      last = std::max(last, ox);
    }
    pen.left.push_back(first);
    pen.right.push_back(last);
  }
  // Drop the empty rows at the bottom and the top (the disc of an even width has one).
  while (pen.rows() > 0 && pen.left.back() > pen.right.back()) {
    pen.left.pop_back();
    pen.right.pop_back();
  }
  while (pen.rows() > 0 && pen.left.front() > pen.right.front()) {
    pen.left.erase(pen.left.begin());
    pen.right.erase(pen.right.begin());
    ++pen.top;
  }
  return pen;
}

const Pen& keptPen(int width) {
  static const std::vector<Pen> pens = [] {
    std::vector<Pen> made(kLargestKeptPen + 1);
    for (int w = 2; w <= kLargestKeptPen; ++w) made[static_cast<std::size_t>(w)] = makePen(w);
    return made;
  }();
  return pens[static_cast<std::size_t>(width)];
}

// Lines longer than this in either direction are stepped point by point; below it the closed
// forms of the stepping stay within 64-bit integers.
constexpr long long kLongestClosedFormLine = 1LL << 30;

// Visits the points of the stepped line from (x0, y0) to (x1, y1) in order, the end included
// when `withEnd` is set.
template <typename Visit>
void forEachLinePoint(int x0, int y0, int x1, int y1, bool withEnd, Visit visit) {
  const int ddx = std::abs(x1 - x0);
  const int ddy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  int x = x0;
  int y = y0;
  int error = ddx + ddy;
  while (x != x1 || y != y1) {
    visit(x, y);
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
  if (withEnd) visit(x1, y1);
}

// Stamps the pen at every point of the stepped line, the end included. This is what defines
// a wide line; drawWideLine and drawFourWideLine give the same pixels faster.
void stampWideLine(PixelImage& dst, int x0, int y0, int x1, int y1, const Pen& pen, Pixel p) {
  forEachLinePoint(x0, y0, x1, y1, true, [&](int x, int y) {
    for (int r = 0; r < pen.rows(); ++r) {
      for (int ox = pen.left[static_cast<std::size_t>(r)];
           ox <= pen.right[static_cast<std::size_t>(r)]; ++ox) {
        dst.setPixel(x + ox, y + pen.top + r, p);
      }
    }
  });
}

// floor(n / d) for d > 0.
long long floorDiv(long long n, long long d) {
  const long long q = n / d;
  return n % d < 0 ? q - 1 : q;
}

// The values floor((n0 + j * step) / d) for j = 0, 1, 2, ... (d > 0, step >= 0), one addition
// at a time instead of one division each.
class SteppedQuotient {
 public:
  SteppedQuotient(long long n0, long long step, long long d)
      : divisor_(d),
        whole_(step / d),
        part_(step % d),
        value_(floorDiv(n0, d)),
        remainder_(n0 - value_ * d) {}

  long long value() const { return value_; }
  void next() {
    value_ += whole_;
    remainder_ += part_;
    if (remainder_ >= divisor_) {
      remainder_ -= divisor_;
      ++value_;
    }
  }

 private:
  long long divisor_;
  long long whole_;
  long long part_;
  long long value_;
  long long remainder_;
};

// The pixels of stampWideLine, filled row by row. With a = |x1 - x0| and b = |y1 - y0|, the
// stepping's k-th point lies floor((2kb + a) / 2a) rows from the start when a >= b, and
// floor((2ka + b) / 2b) columns from it otherwise; so the points on the line's m-th row are
// known without stepping to them. Consecutive points differ by at most one in each direction
// and the pen's rows are centred runs, so in every row of the picture the stamps cover a
// single run of pixels: the union of each pen row placed over the points of the line row it
// is stamped from. Only the rows of the picture are worked out, so a line reaching far
// outside costs no more than its part inside.
// kXMajor tells whether a >= b, which lets the compiler straighten the work on each row.
template <bool kXMajor>
void drawWideLine(PixelImage& dst, int x0, int y0, int x1, int y1, const Pen& pen, Pixel p) {
  const int rows = pen.rows();
  if (rows == 0) return;
  const long long a = std::llabs(static_cast<long long>(x1) - x0);
  const long long b = std::llabs(static_cast<long long>(y1) - y0);
  const long long firstRow =
      std::max<long long>(static_cast<long long>(std::min(y0, y1)) + pen.top, 0);
  const long long lastRow = std::min<long long>(
      static_cast<long long>(std::max(y0, y1)) + pen.bottom(), dst.height() - 1);
  if (firstRow > lastRow) return;
  const int penLeft = *std::min_element(pen.left.begin(), pen.left.end());
  const int penRight = *std::max_element(pen.right.begin(), pen.right.end());
  if (static_cast<long long>(std::max(x0, x1)) + penRight < 0 ||
      static_cast<long long>(std::min(x0, x1)) + penLeft >= dst.width()) {
    return;
  }
  const bool rightwards = x0 < x1;

  // The work runs down the line. An upward line is drawn in mirrored rows (Y = -y), where it
  // runs downwards under an upside-down pen.
  const long long sign = y0 <= y1 ? 1 : -1;
  const long long startRow = sign * y0;
  const long long penTop = sign > 0 ? pen.top : -pen.bottom();
  auto penRowAt = [&](int i) { return static_cast<std::size_t>(sign > 0 ? i : rows - 1 - i); };
  const long long fromRow = sign > 0 ? firstRow : -lastRow;
  const long long toRow = sign > 0 ? lastRow : -firstRow;

  // The points of line row m, visited once each in increasing order of m.
  const long long mFirst = fromRow - penTop - (rows - 1) - startRow;
  const long long mKnown = std::max(mFirst, 0LL);
  // a >= b: the first point of row m is the ceil((2m - 1)a / 2b)-th.
  SteppedQuotient firstPoint((2 * mKnown - 1) * a + 2 * b - 1, 2 * a, std::max(2 * b, 1LL));
  // a < b: the point of row m is floor((2ma + b) / 2b) columns along.
  SteppedQuotient column(2 * mKnown * a + b, 2 * a, std::max(2 * b, 1LL));
  auto pointsOnRow = [&](long long m, long long& from, long long& to) {
    if (m < 0 || m > b) return false;
    long long lo = 0;
    long long hi = 0;
    if constexpr (kXMajor) {
      if (b == 0) {
        hi = a;
      } else {
        lo = m == 0 ? 0 : firstPoint.value();
        firstPoint.next();
        hi = m == b ? a : firstPoint.value() - 1;
      }
    } else {
      lo = column.value();
      hi = lo;
      column.next();
    }
    from = rightwards ? x0 + lo : x0 - hi;
    to = rightwards ? x0 + hi : x0 - lo;
    return true;
  };

  // A pen row's columns, with an empty row (or line row) as a run that widens no union.
  constexpr long long kNone = 1LL << 60;
  std::array<long long, kLargestKeptPen + 1> penFrom{};
  std::array<long long, kLargestKeptPen + 1> penTo{};
  for (int i = 0; i < rows; ++i) {
    const std::size_t penRow = penRowAt(i);
    const bool empty = pen.left[penRow] > pen.right[penRow];
    penFrom[static_cast<std::size_t>(i)] = empty ? kNone : pen.left[penRow];
    penTo[static_cast<std::size_t>(i)] = empty ? -kNone : pen.right[penRow];
  }

  // The points of the pen's height of line rows above (in line order) row R, in a ring whose
  // newest slot holds line row R - penTop, stamped from pen row 0.
  std::array<long long, kLargestKeptPen + 1> ringFrom{};
  std::array<long long, kLargestKeptPen + 1> ringTo{};
  int newest = -1;
  long long m = mFirst;
  auto remember = [&] {
    newest = newest + 1 == rows ? 0 : newest + 1;
    const auto s = static_cast<std::size_t>(newest);
    if (!pointsOnRow(m++, ringFrom[s], ringTo[s])) {
      ringFrom[s] = kNone;
      ringTo[s] = -kNone;
    }
  };
  for (int i = 1; i < rows; ++i) remember();
  const long long width = dst.width();
  for (long long R = fromRow; R <= toRow; ++R) {
    remember();
    long long left = kNone;
    long long right = -kNone;
    for (int i = 0; i < rows; ++i) {
      const auto s = static_cast<std::size_t>(newest >= i ? newest - i : newest - i + rows);
      left = std::min(left, ringFrom[s] + penFrom[static_cast<std::size_t>(i)]);
      right = std::max(right, ringTo[s] + penTo[static_cast<std::size_t>(i)]);
    }
    left = std::max(left, 0LL);
    right = std::min(right, width - 1);
    if (left > right) continue;
    Pixel* out = dst.row(static_cast<int>(sign * R));
    std::fill(out + left, out + right + 1, p);
  }
}

// Fills `count` pixels (at least 1) from `out` with one colour. Runs of 4 to 16 pixels, nearly
// all of them, take two or four stores of four pixels that overlap as needed, with no branch
// on the exact length.
inline void fillRun(Pixel* out, int count, Pixel p) {
  const std::array<Pixel, 4> four{p, p, p, p};
  auto store = [&](int at) { std::memcpy(out + at, four.data(), sizeof four); };
  if (count >= 4 && count <= 8) {
    store(0);
    store(count - 4);
    return;
  }
  if (count > 8 && count <= 16) {
    store(0);
    store(4);
    store(std::min(8, count - 4));
    store(count - 4);
    return;
  }
  if (count < 4) {
    for (int c = 0; c < count; ++c) out[c] = p;
    return;
  }
  for (int c = 0; c < count - 4; c += 4) store(c);
  store(count - 4);
}

// Fills a run in each of `rows` rows, `stride` pixels apart: count[j] pixels from column
// from[j] of row j, nothing where the count is 0 or less.
void fillRows(Pixel* out, std::ptrdiff_t stride, const int* from, const int* count, int rows,
              Pixel p) {
  for (int j = 0; j < rows; ++j, out += stride) {
    if (count[j] > 0) fillRun(out + from[j], count[j], p);
  }
}

// Width-4 lines whose extents stay below this take drawFourWideLine, whose quotients are then
// exact in double precision; up to kLongestSinglePrecisionLine they are exact in single
// precision, which is quicker.
constexpr int kLongestFourWideLine = 1 << 14;
constexpr int kLongestSinglePrecisionLine = 1000;

// floor(n / d) for 0 <= n and 1 <= d, from (n + 1/2) times the rounded reciprocal of d. The
// value (n + 1/2) / d lies at least 1/2d away from the integers on either side; the two
// roundings move it by less than (n + 1/2) * 2^-22.9 / d in single precision, which is less
// than 1/2d while n stays below 2^21 (below 2^50 in double precision).
template <typename Real>
inline int quotientOf(int n, Real reciprocal) {
  return static_cast<int>((static_cast<Real>(n) + Real(0.5)) * reciprocal);
}

// The pixels of stampWideLine for the pen of width 4, whose rows -2..1 cover the columns
// [-1, 0], [-2, 1], [-2, 1] and [-1, 0] around the point. The work is done in a frame where
// the line runs rightwards and downwards (u = sx * x, v = sy * y); mirroring the pen there
// shifts it by one column (row), which the origins below take back.
//
// Let a = |x1 - x0|, b = |y1 - y0| and W count the picture's rows from the start point's row
// in the direction of travel (W = -2 is the pen's leading row at the start). Every column
// below is relative to the start point's column, in the direction of travel.
// - A steep line (a < b) has one point per line row m, U(m) = floor((2ma + b) / 2b) columns
//   along. Since U never falls and grows by at most 1 per row, row W is covered by
//   [U(W) - 2, U(W + 1) + 1] for 0 <= W < b, by [a - 2, a + 1] for W = b, and by [-1, 0],
//   [-2, 1] and [a - 1, a] for W = -2, -1 and b + 1.
// - A flat line (a >= b) has the points F(m)..L(m) on line row m, with F(0) = 0,
//   F(m) = ceil((2m - 1)a / 2b) = floor(((2m - 1)a + 2b - 1) / 2b), L(m) = F(m + 1) - 1 and
//   L(b) = a. Row W takes the union of the pen's rows over the line rows W - 1 .. W + 2 that
//   exist: [F(W - 1) - 1, F(W + 3) - 1] for 2 <= W <= b - 3, constants at the ends except
//   F(W - 1) - 1 on the left for W > b - 3 and F(W + 3) - 1 on the right for W < 2.
// Both quotients are affine in W, so the rows are worked out a chunk at a time in plain loops
// of a fixed length, which the compiler can turn into vector code by itself; the few rows at
// either end whose ends are constants are set afterwards, and then the runs are filled. The
// laser wipe draws about 82,000 of these per preview. Kept out of drawLine (noinline): inlined
// there, its loops lost registers to the general paths.
template <bool kSteep, bool kRightwards, typename Real>
__attribute__((noinline)) void drawFourWideLine(PixelImage& dst, int x0, int y0, int x1, int y1,
                                                Pixel p) {
  const int a = std::abs(x1 - x0);
  const int b = std::abs(y1 - y0);
  const int width = dst.width();
  const int height = dst.height();
  // Lines wholly beside or above/below the picture are left at once, which also keeps the
  // origins below small.
  const long long reachFrom = static_cast<long long>(std::min(x0, x1)) - 2;
  const long long reachTo = static_cast<long long>(std::max(x0, x1)) + 2;
  const long long rowsFrom = static_cast<long long>(std::min(y0, y1)) - 2;
  const long long rowsTo = static_cast<long long>(std::max(y0, y1)) + 2;
  if (reachTo < 0 || reachFrom >= width || rowsTo < 0 || rowsFrom >= height) return;
  // Picture columns of a run [l, r] given relative to the start: x0 + l .. x0 + r going right,
  // x0 - 1 - r .. x0 - 1 - l going left (the mirrored pen sits one column further on).
  const int xOrigin = kRightwards ? x0 : x0 - 1;
  // Picture row of W: y0 + W going down, y0 - 1 - W going up. A level line counts as going
  // down; either frame gives the same pixels.
  const int rowStep = y0 <= y1 ? 1 : -1;
  const int yOrigin = rowStep > 0 ? y0 : y0 - 1;
  const int wFrom = std::max(-2, rowStep > 0 ? -yOrigin : yOrigin - (height - 1));
  const int wTo = std::min(b + 1, rowStep > 0 ? height - 1 - yOrigin : yOrigin);
  if (wFrom > wTo) return;
  const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(rowStep) * width;
  Pixel* out = dst.row(yOrigin + rowStep * wFrom);

  const Real reciprocal = Real(1) / static_cast<Real>(std::max(2 * b, 1));
  // Both ends of a row come from one series of quotients Q(W) = floor((2aW + q0) / 2b): the
  // left end is Q(W) + leftAdd and the right end Q(W + kAhead) + rightAdd, which is U(W) - 2
  // and U(W + 1) + 1 on a steep line, F(W - 1) - 1 and F(W + 3) - 1 on a flat one. The few
  // rows near either end where that does not hold have constant ends, set afterwards; no
  // quotient is used there, so every one that is used has 0 <= n < 2^21 while a and b stay
  // within kLongestSinglePrecisionLine.
  const int q0 = kSteep ? b : 2 * b - 3 * a - 1;
  constexpr int kAhead = kSteep ? 1 : 4;
  constexpr int leftAdd = kSteep ? -2 : -1;
  constexpr int rightAdd = kSteep ? 1 : -1;
  auto leftEnd = [&](int w) {
    if constexpr (kSteep) {
      return w == -2 ? -1 : w == -1 ? -2 : a - 1;  // W = -2, -1, b + 1
    } else {
      return w == -2 || w == 1 ? -1 : -2;  // W = -2 .. 1
    }
  };
  auto rightEnd = [&](int w) {
    if constexpr (kSteep) {
      return w == -2 ? 0 : w == -1 ? 1 : w == b ? a + 1 : a;  // W = -2, -1, b, b + 1
    } else {
      return w == b - 1 || w == b ? a + 1 : a;  // W = b - 2 .. b + 1
    }
  };
  // The rows whose left end is a constant: up to startRowsTo and from leftSetFrom; those whose
  // right end is: from rightSetFrom, and W < 0 on a steep line.
  const int startRowsTo = kSteep ? -1 : 1;
  const int leftSetFrom = kSteep ? b + 1 : b + 2;
  const int rightSetFrom = kSteep ? b : b - 2;

  // Rows are worked out in chunks, in groups of kGroup: loops of a fixed length, which the
  // compiler turns into vector code by itself. The few rows past the chunk's end are worked
  // out too and not used.
  constexpr int kChunk = 64;
  constexpr int kGroup = 8;
  std::array<int, kChunk + 2 * kGroup> quotient;
  std::array<int, kChunk + kGroup> first;
  std::array<int, kChunk + kGroup> count;
  const int lastColumn = width - 1;
  // A row's run from its ends relative to the start: picture columns, clipped. A run that ends
  // up empty has a count of 0 or less; one wholly right of the picture keeps its start inside
  // the row.
  auto place = [&](std::size_t j, int l, int r) {
    const int from = std::max(kRightwards ? xOrigin + l : xOrigin - r, 0);
    const int to = std::min(kRightwards ? xOrigin + r : xOrigin - l, lastColumn);
    count[j] = to - from + 1;
    first[j] = std::min(from, lastColumn);
  };
  for (int base = wFrom; base <= wTo; base += kChunk) {
    const int rows = std::min(kChunk, wTo - base + 1);
    const int used = (rows + kGroup - 1) / kGroup * kGroup;
    int n = 2 * a * base + q0;
    for (int g = 0; g < used + kGroup; g += kGroup) {
      for (int j = g; j < g + kGroup; ++j, n += 2 * a) {
        quotient[static_cast<std::size_t>(j)] = quotientOf(n, reciprocal);
      }
    }
    for (int g = 0; g < used; g += kGroup) {
      for (int j = g; j < g + kGroup; ++j) {
        const auto k = static_cast<std::size_t>(j);
        place(k, quotient[k] + leftAdd, quotient[k + kAhead] + rightAdd);
      }
    }
    auto placeWithConstants = [&](int w) {
      const auto k = static_cast<std::size_t>(w - base);
      const bool constantLeft = w <= startRowsTo || w >= leftSetFrom;
      const bool constantRight = w >= rightSetFrom || (kSteep && w < 0);
      place(k, constantLeft ? leftEnd(w) : quotient[k] + leftAdd,
            constantRight ? rightEnd(w) : quotient[k + kAhead] + rightAdd);
    };
    const int chunkTo = base + rows - 1;
    for (int w = base; w <= std::min(startRowsTo, chunkTo); ++w) placeWithConstants(w);
    for (int w = std::max(std::min(leftSetFrom, rightSetFrom), base); w <= chunkTo; ++w)
      placeWithConstants(w);
    fillRows(out, stride, first.data(), count.data(), rows, p);
    out += stride * rows;
  }
}

// One width-4 line, in the frame and precision it needs.
template <typename Real>
void drawFourWideLineIn(PixelImage& dst, int x0, int y0, int x1, int y1, Pixel p) {
  const bool steep = std::abs(x1 - x0) < std::abs(y1 - y0);
  const bool rightwards = x0 < x1;
  if (steep && rightwards) {
    drawFourWideLine<true, true, Real>(dst, x0, y0, x1, y1, p);
  } else if (steep) {
    drawFourWideLine<true, false, Real>(dst, x0, y0, x1, y1, p);
  } else if (rightwards) {
    drawFourWideLine<false, true, Real>(dst, x0, y0, x1, y1, p);
  } else {
    drawFourWideLine<false, false, Real>(dst, x0, y0, x1, y1, p);
  }
}

}  // namespace

void drawLine(PixelImage& dst, int x0, int y0, int x1, int y1, int width, Pixel p) {
  if (isScaled(dst, dst)) return scaledDrawLine(dst, x0, y0, x1, y1, width, p);
  if (width > 1) {
    const long long a = std::llabs(static_cast<long long>(x1) - x0);
    const long long b = std::llabs(static_cast<long long>(y1) - y0);
    if (width == 4 && a < kLongestFourWideLine && b < kLongestFourWideLine) {
      if (a <= kLongestSinglePrecisionLine && b <= kLongestSinglePrecisionLine) {
        drawFourWideLineIn<float>(dst, x0, y0, x1, y1, p);
      } else {
        drawFourWideLineIn<double>(dst, x0, y0, x1, y1, p);
      }
    } else if (width > kLargestKeptPen) {
      stampWideLine(dst, x0, y0, x1, y1, makePen(width), p);
    } else if (a > kLongestClosedFormLine || b > kLongestClosedFormLine) {
      stampWideLine(dst, x0, y0, x1, y1, keptPen(width), p);
    } else if (a >= b) {
      drawWideLine<true>(dst, x0, y0, x1, y1, keptPen(width), p);
    } else {
      drawWideLine<false>(dst, x0, y0, x1, y1, keptPen(width), p);
    }
    return;
  }
  forEachLinePoint(x0, y0, x1, y1, false, [&](int x, int y) { dst.setPixel(x, y, p); });
}
