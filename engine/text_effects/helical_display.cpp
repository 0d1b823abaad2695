#include "engine/text_effects/helical_display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/effect_context.h"
#include "engine/text_effects/text_effect_support.h"
#include "platform/raster/text_painter.h"

namespace {

struct SpiralPoint {
  int px;  // the horizontal centre of the text
  int py;  // the top of its box
};

// Where the text stands at angle o (hundredths of a radian) on the three arcs: a half circle of
// radius H/2 about the centre, a quarter circle of radius 3H/8 about a point H/8 below it, and
// a half circle of radius 3H/16 whose centre drifts back up to the middle.
SpiralPoint spiralPoint(int o, int W, int H, int variant) {
  const double t = o / 100.0;
  const double mid = W / 2.0;
  const double r1 = H / 2.0;
  const double r2 = (3 * H) / 8.0;
  const double r3 = (3 * H) / 16.0;
  const double drop = H / 8.0;
  double px = 0;
  double py = 0;
  if (variant == 0) {
    if (o <= 156) {
      px = mid + r1 * std::cos(t);
      py = H / 2.0 + r1 * std::sin(t);
    } else if (o <= 314) {
      px = mid + r2 * std::cos(t);
      py = H / 2.0 + drop + r2 * std::sin(t);
    } else {
      px = mid - r3 + r3 * std::cos(t);
      py = H / 2.0 + drop * (628 - o) / 314 + r3 * std::sin(t);
    }
  } else {
    if (o >= 158) {
      px = mid + r1 * std::cos(t);
      py = H / 2.0 + r1 * std::sin(t);
    } else if (o >= 0) {
      px = mid + r2 * std::cos(t);
      py = H / 2.0 + drop + r2 * std::sin(t);
    } else {
      px = mid + r3 + r3 * std::cos(t);
      py = H / 2.0 + drop * (o + 314) / 314 + r3 * std::sin(t);
    }
  }
  return {roundEven(px), roundEven(py)};
}

// A run of columns.
struct Span {
  int left;
  int width;
};
Span covering(Span a, Span b) {
  const int left = std::min(a.left, b.left);
  return {left, std::max(a.left + a.width, b.left + b.width) - left};
}

}  // namespace

void HelicalDisplay(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock,
                    const ShadowRamp& ramp, int depth, std::string_view text, int variant) {
  if (variant != 0 && variant != 1) return;
  const int W = widthOf(display);
  const int H = heightOf(display);
  const double startSize = scratch.font().pointSize;
  const int fs = roundEven(startSize);
  const int bandH = roundEven(startSize * 2);
  const int e = roundEven(W / 2.0);
  beginOnScratch(display, clean, scratch, clock);

  int cw = 0;
  auto topEdgeFrame = [&](int l) {
    const bool small = variant == 0 ? l <= W / 4.0 : !(l < (3 * W) / 4.0);
    setFontSize(scratch, small ? 1 : 2);
    cw = measureText(scratch, text).width;
    const float x = static_cast<float>(l) - static_cast<float>(cw) / 2;
    DrawShadowTextSized(scratch, ramp, x, 0, depth, text, cw, bandH);
    const int rx = roundEven(x);
    copyArea(display, scratch, rx, 0, cw, bandH);
    clock.FrameDelay(50);
    copyArea(scratch, clean, rx, 0, cw, bandH);
    copyArea(display, clean, rx, 0, cw, bandH);
  };
  if (variant == 0) {
    for (int l = 0; l <= e; ++l) topEdgeFrame(l);
  } else {
    for (int l = W; l >= e; --l) topEdgeFrame(l);
  }

  const int first = variant == 0 ? -157 : 471;
  const int last = variant == 0 ? 628 : -314;
  const int step = variant == 0 ? 1 : -1;
  int i = 0;
  for (int o = first;; o += step) {
    const SpiralPoint p = spiralPoint(o, W, H, variant);
    if (o == last) {
      setFontSize(scratch, fs);
      cw = measureText(scratch, text).width;
      const float x = static_cast<float>(p.px) - static_cast<float>(cw) / 2;
      DrawShadowTextSized(scratch, ramp, x, static_cast<float>(p.py), depth, text, cw, bandH);
      copyArea(display, scratch, roundEven(x), p.py, cw, bandH);
      return;
    }
    const float x = static_cast<float>(p.px) - static_cast<float>(cw) / 2;
    DrawShadowTextSized(scratch, ramp, x, static_cast<float>(p.py), depth, text, cw, bandH);
    const Span drawn{roundEven(x), cw};
    copyArea(display, scratch, drawn.left, p.py, drawn.width, bandH);
    const int size = variant == 0 ? roundEven((o + 256) * fs / 883.0)
                                  : roundEven(std::abs((o - 570) / 883.0) * fs);
    setFontSize(scratch, size);
    cw = measureText(scratch, text).width;
    const Span next{roundEven(p.px - cw / 2.0), cw};
    // The boxes erased follow the next, narrower size; each also covers the text just drawn,
    // whose ends would otherwise stay behind where the text shrinks fastest.
    const Span scratchErase = covering(next, drawn);
    copyArea(scratch, clean, scratchErase.left, p.py, scratchErase.width, bandH);
    clock.FrameDelay(100);
    ++i;
    const Span displayErase = covering(i < 40 ? Span{p.px - cw, 2 * cw} : next, drawn);
    copyArea(display, clean, displayErase.left, p.py, displayErase.width, bandH);
  }
}
