#include "engine/transitions/polar_wipes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/effect_context.h"

namespace {

// The angle loop ends here, compared in single precision.
constexpr float kFullTurn = 6.2832f;

// A block whose corner lies this far from the origin is not drawn at all. Any copy there would
// be clipped away whole on every surface, and skipping it first keeps the conversion to int in
// range: the tangent of an angle close to a right angle is huge. The frame still waits.
constexpr double kFarOutside = 1.0e9;

// False also for infinities and NaN.
bool withinReach(double coordinate) {
  return std::abs(coordinate) < kFarOutside;
}

// The sines and cosines of the angle loop, computed once per preview: the single-precision
// angle sequence is fixed, and the trigonometric values are taken in double precision.
struct AngleTable {
  std::vector<double> sin;
  std::vector<double> cos;
};

AngleTable sinesAndCosines(float step) {
  AngleTable table;
  for (const float theta : angleLoop(step)) {
    table.sin.push_back(std::sin(static_cast<double>(theta)));
    table.cos.push_back(std::cos(static_cast<double>(theta)));
  }
  return table;
}

// The radii of the circle and arc wipes: 0, 2, 4, ... up to r for an opening wipe, and r,
// r - 2, ... down to 0 for a closing one.
template <typename Ring>
void forEachRing(int r, int variant, Ring ring) {
  if (variant == 0) {
    for (int n = 0; n <= r; n += 2) ring(n);
    return;
  }
  for (int n = r; n >= 0; n -= 2) ring(n);
}

// The depth of the wave at position j of a front of length `length`: 0..32, with 16 half
// waves along the front.
int waveDepth(int j, int length) {
  return static_cast<int>(std::floor((std::sin((32.0 * j / length + 1) * 3.1415926) + 1) * 16));
}

// The circle and arc wipes copy blocks of the new picture onto the same place of the old one,
// and nothing else draws meanwhile: a block all of whose pixels were copied before changes
// nothing (the angles of a small ring give the same block hundreds of times). This remembers
// which pixels were copied, so such a block is left out.
class CopiedPixels {
 public:
  CopiedPixels(int width, int height)
      : width_(width), height_(height), copied_(static_cast<std::size_t>(width * height)) {}

  // Whether the block (x, y, w, h) holds a pixel of the picture not copied yet; the block
  // counts as copied afterwards.
  bool copyNeeded(int x, int y, int w, int h) {
    const int left = std::max(x, 0);
    const int right = std::min(x + w, width_);
    const int top = std::max(y, 0);
    const int bottom = std::min(y + h, height_);
    bool needed = false;
    for (int row = top; row < bottom; ++row) {
      const auto begin = copied_.begin() + static_cast<std::ptrdiff_t>(row) * width_;
      if (std::find(begin + left, begin + right, 0) == begin + right) continue;
      needed = true;
      std::fill(begin + left, begin + right, 1);
    }
    return needed;
  }

 private:
  int width_;
  int height_;
  std::vector<unsigned char> copied_;
};

// Copies the block unless all of it was copied before.
void copyBlock(Surface& dst, const Surface& src, CopiedPixels& copied, int x, int y, int size) {
  if (copied.copyNeeded(x, y, size, size)) copyArea(dst, src, x, y, size, size);
}

}  // namespace

std::vector<float> angleLoop(float step) {
  std::vector<float> angles;
  if (!(step > 0.0f)) return angles;
  for (float theta = 0.0f; theta <= kFullTurn; theta += step) angles.push_back(theta);
  return angles;
}

void CircleWipe(Surface& dst, const Surface& src, FrameClock& clock, int variant) {
  const int cx = roundEven(widthOf(dst) / 2.0);
  const int cy = roundEven(heightOf(dst) / 2.0);
  const int R = roundEven(1.3 * cx);
  const AngleTable angles = sinesAndCosines(0.004f);
  CopiedPixels copied(widthOf(dst), heightOf(dst));
  forEachRing(R, variant, [&](int n) {
    for (std::size_t k = 0; k < angles.sin.size(); ++k) {
      const int x = roundEven(cx + n * angles.sin[k]);
      const int y = roundEven(cy + n * angles.cos[k]);
      copyBlock(dst, src, copied, x, y, 5);
    }
    clock.FrameDelay(700);
  });
}

void ArcWipe(Surface& dst, const Surface& src, FrameClock& clock, int variant) {
  const int cx = roundEven(widthOf(dst) / 2.0);
  const int cy = roundEven(heightOf(dst) / 2.0);
  const int R = roundEven(1.3 * cx);
  const AngleTable angles = sinesAndCosines(0.004f);
  std::vector<double> tangents;
  for (const float theta : angleLoop(0.004f)) {
    tangents.push_back(std::tan(static_cast<double>(theta)));
  }
  CopiedPixels copied(widthOf(dst), heightOf(dst));
  forEachRing(R, variant, [&](int n) {
    for (std::size_t k = 0; k < tangents.size(); ++k) {
      const double x = cx + tangents[k] * n;
      if (!withinReach(x)) continue;
      copyBlock(dst, src, copied, roundEven(x), roundEven(cy + n * angles.cos[k]), 12);
    }
    clock.FrameDelay(700);
  });
}

void ArcWipe2(Surface& dst, const Surface& src, FrameClock& clock, int variant) {
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  if (W <= 0 || H <= 0) return;
  if (variant == 0) {
    std::vector<int> depth(static_cast<std::size_t>(H) + 1);
    for (int j = 1; j <= H; ++j) depth[static_cast<std::size_t>(j)] = waveDepth(j, H);
    for (int i = -W; i <= roundEven(W / 2.0); i += 2) {
      for (int j = 1; j <= H; ++j) {
        const int d = depth[static_cast<std::size_t>(j)];
        const int x = roundEven(static_cast<double>(i * (W - 2 * d)) / W + d);
        copyArea(dst, src, x, j, 2, 1);
        copyArea(dst, src, W - x, j, 2, 1);
      }
      clock.FrameDelay(800);
    }
    return;
  }
  std::vector<int> depth(static_cast<std::size_t>(W) + 1);
  for (int j = 1; j <= W; ++j) depth[static_cast<std::size_t>(j)] = waveDepth(j, W);
  for (int i = -2 * H; i <= roundEven(H / 2.0); i += 2) {
    for (int j = 1; j <= W; ++j) {
      const int d = depth[static_cast<std::size_t>(j)];
      const int y = roundEven(static_cast<double>(i * (H - 2 * d)) / H + d);
      copyArea(dst, src, j, y, 1, 2);
      copyArea(dst, src, j, H - y, 1, 2);
    }
    clock.FrameDelay(800);
  }
}

void ClockWipe(Surface& dst, const Surface& src, FrameClock& clock, UniformRandom& random, int a) {
  if (a <= 0) return;
  const int bw = roundEven(static_cast<double>(widthOf(src)) / a);
  const int bh = roundEven(static_cast<double>(heightOf(src)) / a);
  const int cx = roundEven(widthOf(dst) / 2.0);
  const int cy = roundEven(heightOf(dst) / 2.0);
  const int r = roundEven(1.42 * cx);
  const int s = roundEven(static_cast<double>(cx) / a);
  random.reseedFromClock();
  // The start angle in ten-thousandths of a radian, 1..62832.
  const int start = static_cast<int>(std::floor(random.next() * 62832 + 1));
  auto hand = [&](int t) {
    const double theta = t / 10000.0;
    const double c = std::cos(theta);
    const double sn = std::sin(theta);
    // A spacing of 0 (more divisions than half the width) leaves the hand at the centre.
    for (int l = 0; l <= r; l += s) {
      copyArea(dst, src, roundEven(cx + l * c), roundEven(cy + l * sn), bw, bh);
      if (s == 0) break;
    }
    clock.FrameDelay(100);
  };
  for (int t = start; t <= 62832; t += 100) hand(t);
  for (int t = 0; t <= start; t += 100) hand(t);
}

void LaserWipe(Surface& dst, const Surface& src, FrameClock& clock) {
  const int cx = roundEven(widthOf(dst) / 2.0);
  const int cy = roundEven(heightOf(dst) / 2.0);
  const int R = roundEven(1.3 * cx);
  const AngleTable angles = sinesAndCosines(0.01f);
  // Every ray ends on the same outer circle, whatever the ring.
  std::vector<int> endX;
  std::vector<int> endY;
  for (std::size_t k = 0; k < angles.sin.size(); ++k) {
    endX.push_back(roundEven(cx + R * angles.sin[k]));
    endY.push_back(roundEven(cy + R * angles.cos[k]));
  }
  dst.setLineWidth(4);
  for (int i = 0; i <= R; ++i) {
    for (std::size_t k = 0; k < angles.sin.size(); ++k) {
      const int x = roundEven(cx + i * angles.sin[k]);
      const int y = roundEven(i * angles.cos[k] + cy);
      copyArea(dst, src, x, y, 8, 8);
      // The ray takes the colour the screen shows at the block's middle after the copy.
      const Pixel colour = dst.canvas().pixel(x + 4, y + 4);
      drawLine(dst.canvas(), x + 4, y + 4, endX[k], endY[k], dst.lineWidth(), colour);
    }
    clock.FrameDelay(100);
  }
  dst.setLineWidth(1);
  copyArea(dst, src, 0, 0, 2 * cx, 2 * cy);
}
