/*
 * Both effects run on three surfaces set up by beginOnScratch: the display that is shown, a clean
 * copy of what lies under the text, and a scratch on which the text is drawn. Each frame draws on
 * the scratch and brings the text's box to the display, either by copying or by blending. It then
 * copies the clean box back onto the scratch, so the scratch matches the clean copy again before
 * the next drawing. Letter places come from the centred text's left edge plus the single-letter
 * widths added up, and every fractional place is rounded with roundEven.
 */
#include "engine/text_effects/fading_and_gathering_letters.h"

#include <cmath>
#include <vector>

#include "engine/effect_context.h"
#include "engine/text_effects/text_effect_support.h"
#include "platform/raster/text_painter.h"

namespace {

// Blends the same rectangle of src onto dst at the same coordinates, with alpha as the weight of
// src; the fades end at 255.
void blendArea(Surface& dst, const Surface& src, int x, int y, int w, int h, int alpha) {
  blendRect(dst.canvas(), x, y, w, h, src.canvas(), x, y, alpha);
}

}  // namespace

void LetterForLetter(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock,
                     const ShadowRamp& ramp, int depth, std::string_view text, int variant) {
  beginOnScratch(display, clean, scratch, clock);
  const int W = widthOf(display);
  const int H = heightOf(display);
  // The unrounded size is kept so that the last growing step restores exactly the scratch's own
  // size, not its rounded value.
  const double fsOrig = scratch.font().pointSize;
  const int fs = roundEven(fsOrig);
  const Letters letters = lettersOf(scratch, text);
  const int L = letters.count();
  // Text without letters draws nothing, though beginOnScratch has already run.
  if (L == 0) return;
  const int tw = measureText(scratch, text).width;
  // The box is the first letter's height plus 2 * depth, so the layers fit inside it: they start
  // depth pixels below the top and rise one pixel each.
  const int bh = measureText(scratch, letters.letter[0]).height + 2 * depth;
  // The box is centred vertically: with H = 480 and bh = 40, cy = 220.
  const float cy = static_cast<float>(H) / 2 - static_cast<float>(bh) / 2;
  const int Y = roundEven(cy);
  const float mid = static_cast<float>(W) / 2;
  const float half = static_cast<float>(tw) / 2;
  const bool growing = variant == 2 || variant == 3;
  // In variants 2 and 3 the font follows the opacity. With fs = 24, a = 25 gives 24 * 25 / 255 =
  // 2.35, size 2, and a = 255 gives the exact original size.
  auto grow = [&](int a) {
    if (!growing) return;
    setFontSize(scratch, a == 255 ? fsOrig : roundEven(fs * a / 255.0));
  };
  // Right to left: s adds up the widths from the last letter back, so X is the centred text's
  // right end minus the widths so far. With W = 640, tw = 100 and a last letter 10 wide, X = 320 +
  // 50 - 10 = 360.
  if (variant == 1 || variant == 3) {
    int s = 0;
    for (int k = L - 1; k >= 0; --k) {
      const int w = letters.width[static_cast<std::size_t>(k)];
      s += w;
      const int X = roundEven(mid + half - static_cast<float>(s));
      for (int a = 25; a <= 255; a += 5) {
        grow(a);
        // Restoring the box from the clean copy before each blend makes the letter's opacity
        // exactly a in that frame, instead of piling up over earlier frames. The box reaches two
        // pixels left of X.
        copyArea(display, clean, X - 2, Y, w + 2, bh);
        DrawShadowText(scratch, ramp, static_cast<float>(X), cy, depth,
                       letters.letter[static_cast<std::size_t>(k)]);
        blendArea(display, scratch, X - 2, Y, w + 2, bh, a);
        copyArea(scratch, clean, X - 2, Y, w + 2, bh);
        // The box is not erased after the wait, so the a = 255 frame stays on the display as the
        // letter's final look.
        clock.FrameDelay(300);
      }
    }
    return;
  }
  int s = 0;
  // Left to right: letter k starts at the centred text's left edge plus the widths of the letters
  // before it, and s grows only after all of that letter's frames.
  for (int k = 0; k < L; ++k) {
    const int w = letters.width[static_cast<std::size_t>(k)];
    for (int a = 25; a <= 255; a += 5) {
      grow(a);
      const float x = mid - half + static_cast<float>(s);
      const int X = roundEven(x);
      // Here the box is exactly the letter's width, without the two-pixel margin of the other
      // direction.
      copyArea(display, clean, X, Y, w, bh);
      DrawShadowText(scratch, ramp, x, cy, depth, letters.letter[static_cast<std::size_t>(k)]);
      blendArea(display, scratch, X, Y, w, bh, a);
      copyArea(scratch, clean, X, Y, w, bh);
      clock.FrameDelay(300);
    }
    s += w;
  }
}

void Aggregation(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock,
                 UniformRandom& random, const ShadowRamp& ramp, int depth, std::string_view text) {
  beginOnScratch(display, clean, scratch, clock);
  // Reseeding from the clock gives each run different start points.
  random.reseedFromClock();
  const int W = widthOf(display);
  const int H = heightOf(display);
  const Letters letters = lettersOf(scratch, text);
  const int L = letters.count();
  // Unlike LetterForLetter, the box height here comes from the whole text's height.
  const TextExtent whole = measureText(scratch, text);
  const int tw = whole.width;
  const int bh = whole.height + 2 * depth;

  struct Point {
    int x = 0, y = 0;
  };
  std::vector<Point> start(static_cast<std::size_t>(L));
  for (Point& p : start) {
    // r picks the edge: 0 left, 1 top, 2 right, and the default bottom, which also takes any value
    // other than 0..2. q places the start along that edge.
    const int r = static_cast<int>(std::floor(random.next() * 4));
    const double q = random.next();
    switch (r) {
      case 0:
        p = {0, roundEven(q * H)};
        break;
      case 1:
        p = {roundEven(q * W), 0};
        break;
      case 2:
        p = {W, roundEven(q * H)};
        break;
      default:
        p = {roundEven(q * W), H};
        break;
    }
  }
  // Each letter's end is the centred text's left edge bx plus the widths before it. With W = 640
  // and tw = 100, bx = 270, and a first letter 10 wide puts the second at 280.
  const float bx = static_cast<float>(W) / 2 - static_cast<float>(tw) / 2;
  const float by = static_cast<float>(H) / 2 - static_cast<float>(bh) / 2;
  std::vector<Point> end(static_cast<std::size_t>(L));
  int s = 0;
  for (int k = 0; k < L; ++k) {
    end[static_cast<std::size_t>(k)] = {roundEven(bx + static_cast<float>(s)), roundEven(by)};
    s += letters.width[static_cast<std::size_t>(k)];
  }

  std::vector<Point> place(static_cast<std::size_t>(L));
  // Step t places every letter t percent of the way from its start to its end. From x = 0 to 270,
  // t = 50 gives 135, and t = 100 lands exactly on the end.
  for (int t = 1; t <= 100; ++t) {
    for (int k = 0; k < L; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const int w = letters.width[i];
      Point& p = place[i];
      p.x = roundEven(static_cast<double>(end[i].x - start[i].x) * t / 100 + start[i].x);
      p.y = roundEven(static_cast<double>(end[i].y - start[i].y) * t / 100 + start[i].y);
      // All letters of a step are drawn and shown before the single wait, so they move together.
      DrawShadowText(scratch, ramp, static_cast<float>(p.x), static_cast<float>(p.y), depth,
                     letters.letter[i]);
      copyArea(display, scratch, p.x, p.y, w, bh);
      copyArea(scratch, clean, p.x, p.y, w, bh);
    }
    // The wait rises by 5 per step, from 305 at t = 1 to 800 at t = 100.
    clock.FrameDelay(roundEven(t / 100.0 * 500 + 300));
    // Erasing after the wait takes away every step, the last one included; the letters are then
    // replaced by the whole text drawn in one piece.
    for (int k = 0; k < L; ++k) {
      const auto i = static_cast<std::size_t>(k);
      copyArea(display, clean, place[i].x, place[i].y, letters.width[i], bh);
    }
  }
  DrawShadowText(scratch, ramp, bx, by, depth, text);
  // The whole text goes to the display at the rounded end position and is not erased, so it stays.
  copyArea(display, scratch, roundEven(bx), roundEven(by), tw, bh);
}
