#include "engine/transitions/blended_effects.h"

#include <algorithm>
#include <vector>

#include "engine/effect_context.h"

namespace {

// Blends the rectangle (x, y, w, h) of the source over the same place in the destination's
// canvas with the constant opacity `alpha`.
void blendArea(Surface& dst, const Surface& src, int x, int y, int w, int h, int alpha) {
  blendRect(dst.canvas(), x, y, w, h, src.canvas(), x, y, alpha);
}

// A whole picture read once as a W x H bitmap, so that drawing it scaled never depends on
// what happens to the surface it came from.
PixelImage pictureBits(const PixelImage& from, int W, int H) {
  PixelImage bits(W, H);
  copyRect(bits, 0, 0, W, H, from, 0, 0);
  return bits;
}

struct Rect {
  int x;
  int y;
  int w;
  int h;
};

// The rectangle of width n and height 3/4 n centred on a W x H picture.
Rect centred(int W, int H, int n) {
  return {roundEven((W - n) / 2.0), roundEven((H - 0.75 * n) / 2.0), n, roundEven(0.75 * n)};
}

// The smallest rectangle holding both.
Rect bounding(const Rect& a, const Rect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// Draws the whole bitmap scaled into `r` of `to`; a rectangle of zero size draws nothing.
void drawScaled(PixelImage& to, const Rect& r, const PixelImage& bits) {
  stretchRect(to, r.x, r.y, r.w, r.h, bits, 0, 0, bits.width(), bits.height());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Blends

void FadeIn(Surface& dst, const Surface& src, FrameClock& clock) {
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  // The blends accumulate: the long first phase does most of the change with small opacities.
  for (int i = 0; i <= 59; ++i) {
    blendArea(dst, src, 0, 0, W, H, i);
    clock.FrameDelay(6000 - 100 * i);
  }
  for (int alpha = 60; alpha <= 255; alpha += 15) {
    blendArea(dst, src, 0, 0, W, H, alpha);
    clock.FrameDelay(20);
  }
}

void SideWipeSoft(Surface& dst, const Surface& src, FrameClock& clock, int a, int variant) {
  if (a == 0) return;
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  const int sw = roundEven(static_cast<double>(W) / a);
  const int sh = roundEven(static_cast<double>(H) / a);
  const int c = roundEven(1.4 * a);
  std::vector<BlendSpan> columns;
  for (int i = 0; i <= c; ++i) {
    // Strip k = i - j behind the front receives opacity j, one more than in the step before.
    // The strips never overlap; side by side columns are blended in one pass over the rows.
    columns.clear();
    for (int j = 0; j <= 60; ++j) {
      const int k = i - j;
      switch (variant) {
        case 0:
          columns.push_back({sw * k, sw, j});
          break;
        case 1:
          blendArea(dst, src, 0, sh * k, W, sh, j);
          break;
        case 2:
          columns.push_back({W - sw * k, sw, j});
          break;
        case 3:
          blendArea(dst, src, 0, H - sh * k, W, sh, j);
          break;
        default:
          break;
      }
    }
    blendSpans(dst.canvas(), src.canvas(), 0, H, columns);
    clock.FrameDelay(300);
  }
}

// ---------------------------------------------------------------------------------------------
// Mirrored strips

void RollWipe(Surface& dst, const Surface& src, FrameClock& clock, int a, int variant) {
  if (a == 0) return;
  const int W = widthOf(src);
  const int H = heightOf(src);
  const int cw = roundEven(static_cast<double>(W) / a);
  const int ch = roundEven(static_cast<double>(H) / a);
  constexpr int L = 30;
  PixelImage& to = dst.canvas();
  const PixelImage& from = src.canvas();
  // A negative extent on one side of a stretch mirrors the strip onto the roll.
  switch (variant) {
    case 0:
      for (int i = 0; i <= a + 29; ++i) {
        const int x = cw * i;
        if (W - x - L * cw >= 0) {
          stretchRect(to, x, 0, -L * cw, H, from, x, 0, L * cw, H);
        } else {
          // Near the edge the roll holds only what is left of the picture.
          stretchRect(to, x, 0, x - W, H, from, x, 0, W - x, H);
        }
        copyArea(dst, src, x - L * cw, 0, cw, H);
        clock.FrameDelay(400);
      }
      return;
    case 1:
      for (int i = 0; i <= a + 29; ++i) {
        const int y = ch * i;
        if (H - y - L * ch >= 0) {
          stretchRect(to, 0, y, W, -L * ch, from, 0, y, W, L * ch);
        } else {
          stretchRect(to, 0, y, W, y - H, from, 0, y, W, H - y);
        }
        copyArea(dst, src, 0, y - L * ch, W, ch);
        clock.FrameDelay(400);
      }
      return;
    case 2:
      for (int i = a; i >= -30; --i) {
        const int x = cw * i;
        if (x >= L * cw) {
          stretchRect(to, x, 0, L * cw, H, from, x, 0, -L * cw, H);
        } else if (x >= 0) {
          stretchRect(to, x, 0, x, H, from, x, 0, -x, H);
        }
        copyArea(dst, src, x + L * cw, 0, cw, H);
        clock.FrameDelay(400);
      }
      return;
    case 3:
      for (int i = a; i >= -30; --i) {
        const int y = ch * i;
        const int m = std::min(y, L * ch);
        stretchRect(to, 0, y, W, m, from, 0, y, W, -m);
        copyArea(dst, src, 0, y + L * ch, W, ch);
        clock.FrameDelay(400);
      }
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// Zooms

void Zoom1(Surface& dst, const Surface& src, Surface& tmp, FrameClock& clock, int variant) {
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  tmp.resize(W, H);
  if (variant == 1) {
    const PixelImage bits = pictureBits(src.persistentImage(), W, H);
    for (int i = 0; i <= W; ++i) {
      drawScaled(dst.canvas(), centred(W, H, i), bits);
      clock.FrameDelay(W - i + 150);
    }
    return;
  }
  if (variant != 0) return;
  // The destination's persistent image still holds the old picture while the screen changes.
  const PixelImage bits = pictureBits(dst.persistentImage(), W, H);
  // Each frame is built whole in the scratch surface, so none shows a partly drawn state. After
  // a frame the scratch and the destination are alike and show the new picture outside the
  // zoomed one, so only the rectangles of this frame and the one before need building.
  Rect drawn{0, 0, W, H};
  for (int n = W; n >= 0; --n) {
    const Rect r = centred(W, H, n);
    const Rect changed = bounding(drawn, r);
    copyRect(tmp.canvas(), changed.x, changed.y, changed.w, changed.h, src.canvas(), changed.x,
             changed.y);
    drawScaled(tmp.canvas(), r, bits);
    copyRect(dst.canvas(), changed.x, changed.y, changed.w, changed.h, tmp.canvas(), changed.x,
             changed.y);
    drawn = r;
    clock.FrameDelay(W - n + 150);
  }
}

void Zoom2Through(Surface& dst, const Surface& src, FrameClock& clock, int a) {
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  const PixelImage oldBits = pictureBits(dst.persistentImage(), W, H);
  const PixelImage newBits = pictureBits(src.persistentImage(), W, H);
  if (a <= 0) return;
  const double gx = static_cast<double>(W) / a;
  const double gy = static_cast<double>(H) / a;
  int mx = 0;
  int my = 0;
  auto drawCrop = [&](const PixelImage& bits) {
    stretchRect(dst.canvas(), 0, 0, W, H, bits, mx, my, W - 2 * mx, H - 2 * my);
  };
  // Zoom in. The crop keeps no aspect: each margin grows by its own rounded step.
  for (;;) {
    drawCrop(oldBits);
    const int nextX = roundEven(mx + gx);
    const int nextY = roundEven(my + gy);
    // Steps that round to nothing on both axes could never reach the centre (only on pictures
    // far smaller than the preview).
    if (nextX == mx && nextY == my) break;
    mx = nextX;
    my = nextY;
    if (!(W / 2.0 > mx && H / 2.0 > my)) break;
    clock.FrameDelay(1000);
  }
  // Zoom out; the full picture (zero margins) is left to the finishing step.
  for (;;) {
    const int nextX = roundEven(mx - gx);
    const int nextY = roundEven(my - gy);
    if (nextX == mx && nextY == my) break;
    mx = nextX;
    my = nextY;
    if (mx <= 0 || my <= 0) break;
    drawCrop(newBits);
    clock.FrameDelay(1000);
  }
}

void Zoom2Center(Surface& dst, const Surface& src, Surface& tmp, FrameClock& clock) {
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  tmp.resize(W, H);
  const PixelImage oldBits = pictureBits(dst.persistentImage(), W, H);
  // As in Zoom1: outside the rectangles of this frame and the one before, the scratch and the
  // destination are black already.
  Rect drawn{0, 0, W, H};
  for (int n = W; n >= 0; --n) {
    const Rect r = centred(W, H, n);
    const Rect changed = bounding(drawn, r);
    tmp.canvas().fillRect(changed.x, changed.y, changed.w, changed.h, pixelOf(kBlack));
    drawScaled(tmp.canvas(), r, oldBits);
    copyRect(dst.canvas(), changed.x, changed.y, changed.w, changed.h, tmp.canvas(), changed.x,
             changed.y);
    drawn = r;
    clock.FrameDelay(W - n + 150);
  }
  const PixelImage newBits = pictureBits(src.persistentImage(), W, H);
  for (int i = 0; i <= W; ++i) {
    drawScaled(dst.canvas(), centred(W, H, i), newBits);
    clock.FrameDelay(W - i + 150);
  }
}

// ---------------------------------------------------------------------------------------------
// Page fold

void UnripPage(Surface& dst, const Surface& src, Surface& tmp, Surface& p4, FrameClock& clock,
               Colour windowColour, int variant) {
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  tmp.resize(W, H);
  p4.resize(W, H);
  p4.setBackColour(kWhite);
  PixelImage& to = dst.canvas();
  PixelImage& flap = tmp.canvas();
  if (variant == 1) {
    // The flap: the old picture upside down, 100/255 of the way to white.
    stretchRect(flap, 0, 0, W, H, dst.screen(), 0, H - 1, W, -H);
    blendRect(flap, 0, 0, W, H, p4.canvas(), 0, 0, 100);
    clock.letPendingEventsRun();
    for (int i = 0; i <= H + 1; ++i) {
      // The flap's last i rows are the old rows i - 1 .. 0, mirrored about the fold at row i.
      copyRect(to, 0, i, W, i, flap, 0, H - i);
      copyArea(dst, src, 0, i - 1, W, 1);
      clock.FrameDelay(H - i + 1000);
    }
  } else if (variant == 0) {
    stretchRect(flap, 0, 0, W, H, dst.screen(), W - 1, 0, -W, H);
    blendRect(flap, 0, 0, W, H, p4.canvas(), 0, 0, 100);
    clock.letPendingEventsRun();
    for (int i = 0; i <= W + 1; ++i) {
      copyRect(to, i, 0, i, H, flap, W - i, 0);
      copyArea(dst, src, i - 1, 0, 1, H);
      clock.FrameDelay(W - i + 1000);
    }
  }
  p4.setBackColour(windowColour);
}
