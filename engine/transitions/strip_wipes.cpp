/*
 * Reveals the new picture by copying rectangles of it onto the destination in a fixed order:
 * strips, a moving outline, interleaved lines, mesh cells, smeared rows, sliding teeth and pushed
 * lines. Each step draws and then waits on the clock. Where a count is given, cell sizes are the
 * surface size divided by it and rounded by roundEven, and a count of zero or less returns before
 * drawing. Only LinePushWipe uses the scratch surface, which holds the old screen so the old
 * picture can be redrawn shifted.
 */
#include "engine/transitions/strip_wipes.h"

#include "engine/effect_context.h"

void SideWipe(Surface& dst, const Surface& src, FrameClock& clock, int n, int variant) {
  if (n <= 0) return;
  const int W = widthOf(src);
  const int H = heightOf(src);
  const int cw = roundEven(static_cast<double>(W) / n);
  const int ch = roundEven(static_cast<double>(H) / n);
  auto strip = [&](int i) {
    if (variant == 0 || variant == 2) {
      copyArea(dst, src, cw * i, 0, cw, H);
    } else {
      copyArea(dst, src, 0, ch * i, W, ch);
    }
    clock.FrameDelay(400);
  };
  if (variant <= 1) {
    for (int i = 0; i <= n - 1; ++i) strip(i);
  } else {
    for (int i = n - 1; i >= 0; --i) strip(i);
  }
}

void BothSidesWipe(Surface& dst, const Surface& src, FrameClock& clock, int n, int variant) {
  if (n <= 0) return;
  const int W = widthOf(src);
  const int H = heightOf(src);
  // m is the middle strip. For n = 10, m = 6, so strips 6, 5, ... 0 and 6, 7, ... 12 are copied;
  // the first pair is the same strip twice, and each copy waits on its own.
  const int m = roundEven(n / 2.0 + 1);
  if (variant == 0) {
    const int cw = roundEven(static_cast<double>(W) / n);
    for (int k = 0; k <= m; ++k) {
      copyArea(dst, src, cw * (m - k), 0, cw, H);
      clock.FrameDelay(500);
      copyArea(dst, src, cw * (m + k), 0, cw, H);
      clock.FrameDelay(500);
    }
    return;
  }
  const int ch = roundEven(static_cast<double>(H) / n);
  for (int k = 0; k <= m; ++k) {
    copyArea(dst, src, 0, ch * (m - k), W, ch);
    clock.FrameDelay(500);
    copyArea(dst, src, 0, ch * (m + k), W, ch);
    clock.FrameDelay(500);
  }
}

void BoxWipe(Surface& dst, const Surface& src, FrameClock& clock, int variant) {
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  // x is the outline's inset. Variant 0 starts at the border and moves one pixel inwards a step;
  // any other variant starts at half the width and moves outwards. The bottom and right sides lie
  // at H - x and W - x, hence the + 1 in the lengths.
  int x = variant == 0 ? 0 : roundEven(W / 2.0);
  const int steps = roundEven(W / 2.0) + 1;
  for (int step = 0; step < steps; ++step) {
    // Insets past half the height draw nothing but still wait, because the step count follows the
    // width.
    if (H / 2.0 - x >= 0) {
      copyArea(dst, src, x, x, W - 2 * x + 1, 1);
      copyArea(dst, src, x, H - x, W - 2 * x + 1, 1);
    }
    if (H - 2 * x + 1 > 0) {
      copyArea(dst, src, x, x, 1, H - 2 * x + 1);
      copyArea(dst, src, W - x, x, 1, H - 2 * x + 1);
    }
    x += variant == 0 ? 1 : -1;
    clock.FrameDelay(500);
  }
}

void BlindsWipe(Surface& dst, const Surface& src, FrameClock& clock, int p, int variant) {
  if (p <= 0) return;
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  for (int i = 0; i <= p - 1; ++i) {
    if (variant == 0) {
      // Pass i copies lines i, i + p, i + 2p, and so on. With p = 4 and H = 10 the first pass
      // takes 0, 4 and 8, so after p passes every line up to H has been copied once.
      for (int y = i; y <= H; y += p) copyArea(dst, src, 0, y, W, 1);
    } else {
      for (int x = i; x <= W; x += p) copyArea(dst, src, x, 0, 1, H);
    }
    clock.FrameDelay(5000);
  }
}

void MeshWipe(Surface& dst, const Surface& src, FrameClock& clock, int a, int b, int variant) {
  if (a <= 0 || b <= 0) return;
  const int W = widthOf(src);
  const int H = heightOf(src);
  if (variant == 1) {
    const int cw = roundEven(static_cast<double>(W) / a);
    const int ch = roundEven(static_cast<double>(H) / b);
    for (int i = 0; i <= b; ++i) {
      // Even columns fill from the top down while odd ones fill from row b upwards; the other
      // variant does the same with rows, with the cell sizes swapped.
      for (int j = 0; j <= a - 1; j += 2) copyArea(dst, src, cw * j, ch * i, cw, ch);
      for (int j = 1; j <= a; j += 2) copyArea(dst, src, cw * j, ch * (b - i), cw, ch);
      clock.FrameDelay(250);
    }
    return;
  }
  const int cw = roundEven(static_cast<double>(W) / b);
  const int ch = roundEven(static_cast<double>(H) / a);
  for (int i = 0; i <= b; ++i) {
    for (int j = 0; j <= a - 1; j += 2) copyArea(dst, src, cw * i, ch * j, cw, ch);
    for (int j = 1; j <= a; j += 2) copyArea(dst, src, cw * (b - i), ch * j, cw, ch);
    clock.FrameDelay(250);
  }
}

void ScanWipe(Surface& dst, const Surface& src, FrameClock& clock, int variant) {
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  auto copyRow = [&](int from, int to) {
    copyRect(dst.canvas(), 0, to, W, 1, src.canvas(), 0, from);
  };
  if (variant == 0) {
    for (int i = H; i >= 0; --i) {
      // Rows 0..i all show new row i. Later passes stop above row r, so row r keeps the copy made
      // at i = r and the picture ends in place.
      for (int row = i; row >= 0; --row) copyRow(i, row);
      clock.FrameDelay(1000);
    }
    return;
  }
  for (int j = 0; j <= H; ++j) {
    copyRow(j, j);
    // Rows j..H show new row j; later passes start below j, so row j keeps it.
    for (int row = H; row >= j; --row) copyRow(j, row);
    clock.FrameDelay(1000);
  }
}

void CrossWipe(Surface& dst, const Surface& src, FrameClock& clock, int variant) {
  const int H = heightOf(src);
  const int W = widthOf(dst);
  auto move = [&](int dx, int dy, int w, int h, int sx, int sy) {
    copyRect(dst.canvas(), dx, dy, w, h, src.canvas(), sx, sy);
  };
  if (variant == 0 || variant == 2) {
    const int tooth = variant == 0 ? 4 : 2;
    const int pair = 2 * tooth;
    for (int t = 0; t <= H; t += 4) {
      for (int x = 0; x <= W; x += pair) {
        // Alternating teeth: this one shows the new picture's bottom t rows at the top, sliding
        // down, and the next shows its top t rows at the bottom, sliding up.
        move(x, 0, tooth, t, x, H - t);
        move(x + tooth, H - t, tooth, t, x + tooth, 0);
      }
      clock.FrameDelay(1200);
    }
    return;
  }
  const int tooth = variant == 1 ? 4 : 2;
  const int pair = 2 * tooth;
  for (int t = 0; t <= W; t += 2) {
    for (int y = 0; y <= H; y += pair) {
      move(0, y, t, tooth, W - t, y);
      move(W - t, y + tooth, t, tooth, 0, y + tooth);
    }
    clock.FrameDelay(1000);
  }
}

void LinePushWipe(Surface& dst, const Surface& src, Surface& tmp, FrameClock& clock, int a, int b,
                  int variant) {
  if (a <= 0 || b <= 0) return;
  const int W = widthOf(dst);
  const int H = heightOf(dst);
  tmp.resize(W, H);
  // The old screen is kept because dst is partly overwritten before the old picture is redrawn
  // shifted.
  copyRect(tmp.canvas(), 0, 0, W, H, dst.screen(), 0, 0);
  auto fromOld = [&](int dx, int dy, int w, int h, int sx, int sy) {
    copyRect(dst.canvas(), dx, dy, w, h, tmp.canvas(), sx, sy);
  };

  if (variant == 1 || variant == 3) {
    const int cw = roundEven(static_cast<double>(W) / a);
    const int ch = roundEven(static_cast<double>(H) / b);
    for (int i = 0; i <= a - 1; i += 2) copyArea(dst, src, cw * i, 0, cw, H);
    clock.FrameDelay(70000);
    if (variant == 1) {
      for (int r = b; r >= 0; --r) {
        for (int j = 1; j <= a; j += 2) {
          const int x = cw * j;
          const int y = ch * r;
          copyArea(dst, src, x, y, cw, ch);
          // The old column is shifted up by H - y and ends at y, so it never covers the new cell
          // drawn there.
          fromOld(x, 0, cw, y, x, H - y);
        }
        clock.FrameDelay(500);
      }
    } else {
      for (int i = 0; i <= b; ++i) {
        for (int j = 1; j <= a; j += 2) {
          const int x = cw * j;
          const int y = ch * i;
          fromOld(x, y, cw, H - y, x, 0);
          // This copy comes after the old column, which starts at y, so the new cell covers that
          // column's top rows while the old picture is pushed down.
          copyArea(dst, src, x, y, cw, ch);
        }
        clock.FrameDelay(500);
      }
    }
    return;
  }

  const int cw = roundEven(static_cast<double>(W) / b);
  const int ch = roundEven(static_cast<double>(H) / a);
  for (int i = 0; i <= a - 1; i += 2) copyArea(dst, src, 0, ch * i, W, ch);
  clock.FrameDelay(70000);
  if (variant == 2) {
    for (int i = 0; i <= b; ++i) {
      for (int j = 1; j <= a; j += 2) {
        const int x = cw * i;
        const int y = ch * j;
        // The old row is pushed right by x and then covered at x by the new cell.
        fromOld(x, y, W - x, ch, 0, y);
        copyArea(dst, src, x, y, cw, ch);
      }
      clock.FrameDelay(500);
    }
  } else {
    for (int r = b; r >= 0; --r) {
      for (int j = 1; j <= a; j += 2) {
        const int x = cw * r;
        const int y = ch * j;
        copyArea(dst, src, x, y, cw, ch);
        // The old row is pushed left as the new cells grow from the right.
        fromOld(0, y, x, ch, W - x, y);
      }
      clock.FrameDelay(500);
    }
  }
}
