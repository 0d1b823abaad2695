#include "engine/transitions/patterned_wipes.h"

#include "engine/effect_context.h"

namespace {

// Line j (1..5) of sweep step i: the five lines of a step lie in the five consecutive 5-pixel
// slats i .. i + 4, at in-slat offsets 1 to 5, so each slat gains one line per step.
int sweepLine(int i, int j) {
  return 5 * (i + j - 1) + j;
}

}  // namespace

void SweepingBlindsWipe1(Surface& dst, const Surface& src, FrameClock& clock, int variant) {
  const int W = widthOf(src);
  const int H = heightOf(src);
  const bool columns = variant == 0 || variant == 2;
  auto step = [&](int i) {
    for (int j = 1; j <= 5; ++j) {
      const int p = sweepLine(i, j);
      if (columns) {
        copyArea(dst, src, p, 0, 1, H);
      } else {
        copyArea(dst, src, 0, p, W, 1);
      }
      clock.FrameDelay(200);
    }
  };
  // The step range was fixed for the preview: rows beyond its height are drawn off the picture
  // and still cost their waits.
  if (variant <= 1) {
    for (int i = -5; i <= 40; ++i) step(i);
  } else {
    for (int i = 40; i >= -5; --i) step(i);
  }
}

void SweepingBlindsWipe2(Surface& dst, const Surface& src, FrameClock& clock, int variant) {
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  const double h = H / 2.0;
  auto outline = [&](int x) {
    if (h >= x) copyArea(dst, src, x, x, W - 2 * x, 1);
    // The right and bottom edges sit one pixel inside the mirror images of the left and top
    // edges and stop two outlines earlier; the finishing step covers what they leave.
    if (W - h <= W - x - 2) copyArea(dst, src, W - x - 2, x, 1, H - 2 * x);
    if (h <= H - x - 2) copyArea(dst, src, x, H - x - 2, W - 2 * x, 1);
    if (x <= h) copyArea(dst, src, x, x, 1, H - 2 * x);
    clock.FrameDelay(300);
  };
  auto step = [&](int i) {
    for (int j = 1; j <= 5; ++j) outline(sweepLine(i, j));
  };
  if (variant == 0) {
    for (int i = -5; i <= 20; ++i) step(i);
  } else {
    for (int i = 20; i >= -5; --i) step(i);
  }
}

void BevelWipe(Surface& dst, const Surface& src, FrameClock& clock, int a, int variant) {
  if (a <= 0 || heightOf(dst) <= 0) return;
  const int cell = roundEven(static_cast<double>(widthOf(src)) / a);
  // The aspect ratio is held in single precision, which makes r fall just short of a whole
  // number (74.99999… in the preview); the bottom fronts' rows are rounded from it.
  const float aspect = static_cast<float>(static_cast<double>(widthOf(dst)) / heightOf(dst));
  const double r = a / static_cast<double>(aspect);
  for (int i = 0; i <= a; ++i) {
    for (int j = 0; j <= i; ++j) {
      const int f = i - j;
      const int bottom = roundEven(cell * (r - f));
      if (variant == 0) {
        copyArea(dst, src, cell * (a - j), bottom, cell, cell);
        copyArea(dst, src, cell * j, cell * f, cell, cell);
      } else {
        copyArea(dst, src, cell * j, bottom, cell, cell);
        copyArea(dst, src, cell * (a - j), cell * f, cell, cell);
      }
    }
    clock.FrameDelay(400);
    if (variant == 0) clock.letPendingEventsRun();
  }
}

void DiamondWipe(Surface& dst, const Surface& src, FrameClock& clock, int a, int variant) {
  if (a <= 0 || heightOf(dst) <= 0) return;
  const int cell = roundEven(static_cast<double>(widthOf(src)) / a);
  // The ratio is held in single precision, so a / (2q) lands just below 37.5 in the preview
  // and the centre row rounds down to 37 (pixel row 74).
  const float q = static_cast<float>(static_cast<double>(widthOf(src)) / heightOf(dst));
  const int e = roundEven(a / (2.0 * static_cast<double>(q)));
  const int c = roundEven(a / 2.0);
  auto outline = [&](int k) {
    for (int i = 0; i <= k; ++i) {
      const int l = c - i;
      const int m = k - i;
      copyArea(dst, src, cell * l, cell * (e - m), cell, cell);
      copyArea(dst, src, cell * (a - l), cell * (e - m), cell, cell);
      copyArea(dst, src, cell * l, cell * (e + m), cell, cell);
      copyArea(dst, src, cell * (a - l), cell * (e + m), cell, cell);
    }
    // Small outlines wait longest: the growing diamond starts slowly and speeds up.
    clock.FrameDelay((a - k + 1) * 10);
  };
  if (variant == 1) {
    for (int k = 0; k <= a; ++k) outline(k);
  } else {
    for (int k = a; k >= 0; --k) outline(k);
  }
}

void CheckBoxWipe(Surface& dst, const Surface& src, FrameClock& clock, int a, int variant) {
  if (a <= 0) return;
  const int H = heightOf(dst);
  const int W = widthOf(src);
  if (variant == 0) {
    // Rows are addressed up to W like the columns, beyond the picture's height.
    auto line = [&](int x) {
      copyArea(dst, src, x, 0, 1, H);
      copyArea(dst, src, 0, x, W, 1);
      clock.FrameDelay(200);
    };
    const int last = roundEven((a - 1) / 2.0);
    for (int s = 0; s <= last; ++s) {
      for (int x = s; x <= W; x += a) line(x);
      for (int x = a - s - 1; x <= W; x += a) line(x);
      clock.FrameDelay(1000);
    }
    return;
  }
  for (int s = 0; s <= a; s += 2) {
    for (int l = 0; l <= W; l += a) {
      for (int m = 0; m <= H; m += a) {
        copyArea(dst, src, roundEven(l + a / 2.0 - s / 2.0), roundEven(m + a / 2.0 - s / 2.0), s,
                 s);
      }
    }
    clock.FrameDelay(10000 - 800 * s);
  }
}
