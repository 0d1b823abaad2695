/*
 * Both effects animate one pixel per frame through Slider, which shares the display, the clean
 * copy under the text and the scratch set up by beginOnScratch. Each frame erases a band of the
 * display, so the band has to cover the text's previous place as well as its new one. The last
 * frame is not erased, which leaves the text standing.
 */
#include "engine/text_effects/sliding_text.h"

#include "engine/effect_context.h"
#include "engine/text_effects/text_effect_support.h"
#include "platform/raster/text_painter.h"

namespace {

// The rectangle of the display that is erased and shown in one frame, in pixels.
struct Band {
  int x, y, w, h;
};

// One frame of a sliding text: erase where the band is from the clean copy, draw the text on
// the scratch, show the band, clean the scratch again, wait.
struct Slider {
  Surface& display;
  Surface& clean;
  Surface& scratch;
  FrameClock& clock;
  const ShadowRamp& ramp;
  int depth;

  void frame(const Band& r, std::string_view text, float x, float y, int amount) const {
    copyArea(display, clean, r.x, r.y, r.w, r.h);
    DrawShadowText(scratch, ramp, x, y, depth, text);
    copyArea(display, scratch, r.x, r.y, r.w, r.h);
    copyArea(scratch, clean, r.x, r.y, r.w, r.h);
    clock.FrameDelay(amount);
  }
};

}  // namespace

void FlyIn(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock,
           const ShadowRamp& ramp, int depth, std::string_view text, int variant) {
  beginOnScratch(display, clean, scratch, clock);
  const int W = widthOf(display);
  const int H = heightOf(display);
  const TextExtent extent = measureText(scratch, text);
  const int tw = extent.width;
  const int bh = extent.height + 2 * depth;
  // The centred place: with W = 640, H = 480, tw = 100 and bh = 40, the text ends at X = 270, Y =
  // 220.
  const float cy = static_cast<float>(H) / 2 - static_cast<float>(bh) / 2;
  const int Y = roundEven(cy);
  const float cx = static_cast<float>(W) / 2 - static_cast<float>(tw) / 2;
  const int X = roundEven(cx);
  const Slider slide{display, clean, scratch, clock, ramp, depth};
  constexpr int kWait = 700;
  switch (variant) {
    case 0:
      // The text starts half off the left edge (tw = 100 gives x = -50). The band begins two
      // pixels left of x so that the previous frame's left end, one pixel back, is erased too.
      for (int x = roundEven(-tw / 2.0); x <= X; ++x) {
        slide.frame({x - 2, Y, tw + 2, bh}, text, static_cast<float>(x), cy, kWait);
      }
      break;
    case 1:
      // The text starts half above the top edge and moves down one pixel a frame.
      for (int y = roundEven(-bh / 2.0); y <= Y; ++y) {
        slide.frame({X, y, tw, bh}, text, cx, static_cast<float>(y), kWait);
      }
      break;
    case 2:
      // The text starts just past the right edge and moves left; the number of frames is the
      // distance, W - X + 1.
      for (int x = W; x >= X; --x) {
        slide.frame({x, Y, tw, bh}, text, static_cast<float>(x - 1), cy, kWait);
      }
      break;
    case 3:
      for (int y = H; y >= Y; --y) {
        slide.frame({X, y, tw, bh}, text, cx, static_cast<float>(y), kWait);
      }
      break;
    // Other variants draw nothing after beginOnScratch.
    default:
      break;
  }
}

void StepFlyIn(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock,
               const ShadowRamp& ramp, int depth, std::string_view text, int variant) {
  beginOnScratch(display, clean, scratch, clock);
  const int W = widthOf(display);
  const int H = heightOf(display);
  const Letters letters = lettersOf(scratch, text);
  const int L = letters.count();
  if (L == 0) return;
  const int tw = measureText(scratch, text).width;
  // The box height comes from the first letter alone.
  const int bh = measureText(scratch, letters.letter[0]).height + 2 * depth;
  const float cy = static_cast<float>(H) / 2 - static_cast<float>(bh) / 2;
  const int Y = roundEven(cy);
  const float mid = static_cast<float>(W) / 2;
  const float half = static_cast<float>(tw) / 2;
  const Slider slide{display, clean, scratch, clock, ramp, depth};
  // Letter k (1-based) and its width, and the widths of letters i..j added up.
  auto letter = [&](int k) -> std::string_view { return letters.letter[k - 1]; };
  auto w = [&](int k) { return letters.width[k - 1]; };
  auto widths = [&](int i, int j) { return static_cast<float>(letters.widthOf(i - 1, j - 1)); };
  switch (variant) {
    case 0:
      // Each letter's target is the centred text's right end minus the widths of that letter and
      // the ones after it, which is its left edge. Each letter travels there from x = 0.
      for (int k = L; k >= 1; --k) {
        const int target = roundEven(mid + half - widths(k, L));
        for (int x = 0; x <= target; ++x) {
          slide.frame({x - 2, Y, w(k) + 2, bh}, letter(k), static_cast<float>(x), cy, 100);
        }
      }
      break;
    case 1:
      for (int k = 1; k <= L; ++k) {
        const float x = mid - half + widths(1, k - 1);
        for (int y = 0; y <= Y; ++y) {
          // The wait is (L - k) * 20, so it shrinks for later letters: with 5 letters the first
          // falls at 80 per frame and the last at 0.
          slide.frame({roundEven(x), y, w(k), bh}, letter(k), x, static_cast<float>(y),
                      (L - k) * 20);
        }
      }
      break;
    case 2:
      for (int k = 1; k <= L; ++k) {
        const int target = roundEven(mid - half + widths(1, k - 1));
        for (int x = W; x >= target; --x) {
          // Each letter slides from x = W down to its left edge, and the next starts only when it
          // has arrived.
          slide.frame({x, Y, w(k) + 2, bh}, letter(k), static_cast<float>(x), cy, 100);
        }
      }
      break;
    case 3:
      for (int k = L; k >= 1; --k) {
        const float x = mid + half - widths(k, L);
        for (int y = H; y >= Y; --y) {
          // The wait is k * 20: the last letter, which rises first, waits L * 20 per frame, and
          // the first letter waits 20.
          slide.frame({roundEven(x), y, w(k), bh}, letter(k), x, static_cast<float>(y), k * 20);
        }
      }
      break;
    default:
      break;
  }
}
