#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/transitions/blended_effects.h"
#include "platform/clock/counter_frame_clock.h"
#include "tests/engine/transitions/transition_harness.h"

namespace {

using transition_harness::blendedPixel;
using transition_harness::isNew;
using transition_harness::kNew;
using transition_harness::kOld;
using transition_harness::run;
using transition_harness::RunOptions;

constexpr std::size_t kRollWipe = 16;
constexpr std::size_t kFadeIn = 27;
constexpr std::size_t kSideWipeSoft = 28;
constexpr std::size_t kZoom1 = 29;
constexpr std::size_t kZoom2 = 30;
constexpr std::size_t kUnripPage = 31;

const Pixel kBlackPixel = pixelOf(kBlack);

std::vector<int> range(int first, int last, int step = 1) {
  std::vector<int> values;
  for (int v = first; v <= last; v += step) values.push_back(v);
  return values;
}

// The old picture with the new one blended over it with each of `alphas` in turn.
PixelImage blendedPicture(const std::vector<int>& alphas) {
  PixelImage out(200, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x)
      out.setPixel(x, y, blendedPixel(kOld.pixel(x, y), kNew.pixel(x, y), alphas));
  }
  return out;
}

// A pixel of `picture` blended 100/255 of the way to white.
Pixel whitened(Pixel p) {
  return blendedPixel(p, pixelOf(kWhite), {100});
}

// ---------------------------------------------------------------------------------------------
// Fade in

TEST(BlendedEffectsTest, FadeInAccumulatesItsBlendsAndEndsExactlyOnTheNewPicture) {
  const auto r = run(kFadeIn, 0, {0, 30, 59, 72, 73});
  EXPECT_EQ(r.frames.at(0), kOld) << "opacity 0 changes nothing";
  EXPECT_EQ(r.frames.at(30), blendedPicture(range(0, 30)));
  EXPECT_EQ(r.frames.at(59), blendedPicture(range(0, 59)));
  EXPECT_NE(r.frames.at(59), kNew);
  std::vector<int> alphas = range(0, 59);
  for (int alpha : range(60, 240, 15)) alphas.push_back(alpha);
  EXPECT_EQ(r.frames.at(72), blendedPicture(alphas));
  EXPECT_EQ(r.frames.at(73), kNew);
}

// Ticks of a counter that advances one 10-microsecond unit on every reading.
class SteppingCounter : public PerformanceCounter {
 public:
  std::int64_t now() override { return ticks_++; }
  std::int64_t frequency() override { return 100'000; }

 private:
  std::int64_t ticks_ = 0;
};

// Forwards the waits to the program's clock and shows each frame to `onFrame` first.
class ObservedClock : public FrameClock {
 public:
  ObservedClock(FrameClock& inner, std::function<void()> onFrame)
      : inner_(inner), onFrame_(std::move(onFrame)) {}
  void FrameDelay(std::int32_t amount) override {
    onFrame_();
    inner_.FrameDelay(amount);
  }
  void letPendingEventsRun() override { inner_.letPendingEventsRun(); }

 private:
  FrameClock& inner_;
  std::function<void()> onFrame_;
};

TEST(BlendedEffectsTest, FadeInAtAPeriodOfOnePercentStillBlendsEveryTime) {
  EffectSurfaces s;
  copyRect(s.shownSurface.canvas(), 0, 0, 200, 150, kOld, 0, 0);
  copyRect(s.incomingSurface.canvas(), 0, 0, 200, 150, kNew, 0, 0);
  s.shownSurface.setPersistent(false);
  SteppingCounter counter;
  CounterFrameClock periodClock(
      counter, [] {}, [] { return std::string("1"); });
  std::vector<PixelImage> frames;
  ObservedClock clock(periodClock, [&] { frames.push_back(s.shownSurface.screen()); });
  FadeIn(s.shownSurface, s.incomingSurface, clock);
  ASSERT_EQ(frames.size(), 74u);
  EXPECT_EQ(frames[59], blendedPicture(range(0, 59)));
  EXPECT_EQ(frames[73], kNew);
  // The counter was read through every wait: the clock really ran at 1 %.
  EXPECT_GT(counter.now(), (6000 + 100) * 60 / 2 / 100);
}

// ---------------------------------------------------------------------------------------------
// Side wipe soft

// The strip of the soft wipe that pixel (x, y) belongs to, counted from where the front starts:
// strips are 3 columns or 2 rows wide (75 divisions).
int softStripOf(int variant, int x, int y) {
  switch (variant) {
    case 0:
      return x / 3;
    case 1:
      return y / 2;
    case 2:
      return (202 - x) / 3;
    default:
      return (151 - y) / 2;
  }
}

// Frame i of the soft wipe: strip k has received the opacities 0 .. i - k, at most up to 60.
PixelImage softWipeFrame(int variant, int i) {
  PixelImage out(200, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      const int k = softStripOf(variant, x, y);
      const std::vector<int> alphas = k <= i ? range(0, std::min(60, i - k)) : std::vector<int>{};
      out.setPixel(x, y, blendedPixel(kOld.pixel(x, y), kNew.pixel(x, y), alphas));
    }
  }
  return out;
}

TEST(BlendedEffectsTest, SideWipeSoftGivesEachStripOneMoreBlendPerStepBehindTheFront) {
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    const auto r = run(kSideWipeSoft, variant, {0, 60, 105});
    EXPECT_EQ(r.frames.at(0), kOld) << "the first step blends only with opacity 0";
    EXPECT_EQ(r.frames.at(60), softWipeFrame(variant, 60));
    EXPECT_EQ(r.frames.at(105), softWipeFrame(variant, 105));
  }
}

TEST(BlendedEffectsTest, SideWipeSoftFirstStripHasReceivedSixtyOneBlendsWhenTheFrontIsAtSixty) {
  const auto r = run(kSideWipeSoft, 0, {60});
  // Blended by hand: 61 blends, opacity 0 to 60, each channel rounded after every blend.
  for (int x = 0; x < 3; ++x) {
    for (int y : {0, 75, 149}) {
      int red = x;
      int green = y;
      int blue = 0;
      for (int alpha = 0; alpha <= 60; ++alpha) {
        const auto mix = [alpha](int d, int s) {
          return static_cast<int>((s * alpha + d * (255.0 - alpha)) / 255.0 + 0.5);
        };
        red = mix(red, x);
        green = mix(green, y);
        blue = mix(blue, 255);
      }
      EXPECT_EQ(r.frames.at(60).pixel(x, y), pixelOf(colourOf(red, green, blue))) << x << "," << y;
    }
  }
  EXPECT_EQ(r.frames.at(60).pixel(183, 75), kOld.pixel(183, 75)) << "strip 61 not reached yet";
}

// ---------------------------------------------------------------------------------------------
// Roll wipe

TEST(BlendedEffectsTest, RollWipeRightShowsTheNextColumnsMirroredAndShrinksAtTheEdge) {
  const auto r = run(kRollWipe, 0, {100, 170, 180, 204, 205, 229});
  // At x: columns x - 29 .. x show the new columns x + 29 .. x, mirrored about x.
  for (const auto& [frame, reach] : {std::pair{100, 30}, std::pair{170, 30}, std::pair{180, 20}}) {
    SCOPED_TRACE("x = " + std::to_string(frame));
    const PixelImage& shown = r.frames.at(static_cast<std::size_t>(frame));
    for (int y = 0; y < 150; y += 13) {
      for (int k = 0; k < reach; ++k)
        ASSERT_EQ(shown.pixel(frame - k, y), kNew.pixel(frame + k, y)) << k << "," << y;
      for (int x = 0; x <= frame - 30; ++x) ASSERT_EQ(shown.pixel(x, y), kNew.pixel(x, y)) << x;
      for (int x = frame + 1; x < 200; ++x) ASSERT_EQ(shown.pixel(x, y), kOld.pixel(x, y)) << x;
    }
  }
  // Beyond the edge only the column 30 behind the roll is laid down.
  const PixelImage& before = r.frames.at(204);
  const PixelImage& after = r.frames.at(205);
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 150; y += 13) {
      const Pixel expected = x == 175 ? kNew.pixel(x, y) : before.pixel(x, y);
      ASSERT_EQ(after.pixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(r.frames.at(229), kNew);
}

TEST(BlendedEffectsTest, RollWipeLeftAndUpMirrorTheColumnsAndRowsBeforeTheRoll) {
  // Left, x = 100 (frame 100): columns 100 .. 129 show the new columns 100 .. 71.
  const auto left = run(kRollWipe, 2, {100});
  const PixelImage& l = left.frames.at(100);
  for (int y = 0; y < 150; y += 11) {
    for (int k = 0; k < 30; ++k) ASSERT_EQ(l.pixel(100 + k, y), kNew.pixel(100 - k, y)) << k;
    for (int x = 130; x < 200; ++x) ASSERT_EQ(l.pixel(x, y), kNew.pixel(x, y)) << x;
    for (int x = 0; x < 100; ++x) ASSERT_EQ(l.pixel(x, y), kOld.pixel(x, y)) << x;
  }
  // Up, y = 20 (frame 130): the roll holds only the 20 rows above it, rows 20 .. 39 show the
  // new rows 20 .. 1; row 50 has just been laid down.
  const auto up = run(kRollWipe, 3, {130});
  const PixelImage& u = up.frames.at(130);
  for (int x = 0; x < 200; x += 11) {
    for (int k = 0; k < 20; ++k) ASSERT_EQ(u.pixel(x, 20 + k), kNew.pixel(x, 20 - k)) << k;
    for (int y = 50; y < 150; ++y) ASSERT_EQ(u.pixel(x, y), kNew.pixel(x, y)) << y;
    for (int y = 0; y < 20; ++y) ASSERT_EQ(u.pixel(x, y), kOld.pixel(x, y)) << y;
  }
}

// ---------------------------------------------------------------------------------------------
// Zooms

// Whether `frame` shows `inside` scaled into (50, 38, 100, 75) — the zoom rectangle of width
// 100 (top 37.5 rounds to 38) — and `outside` around it.
void expectZoomRectangle(const PixelImage& frame, const PixelImage& inside,
                         const std::function<Pixel(int, int)>& outside) {
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      const bool in = x >= 50 && x < 150 && y >= 38 && y < 113;
      // Halving samples the second pixel of every pair.
      const Pixel expected = in ? inside.pixel(2 * (x - 50) + 1, 2 * (y - 38) + 1) : outside(x, y);
      ASSERT_EQ(frame.pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(BlendedEffectsTest, ZoomOneGrowsTheNewPictureOrShrinksTheOldOneAboutTheCentre) {
  const auto grow = run(kZoom1, 1, {0, 100, 200});
  EXPECT_EQ(grow.frames.at(0), kOld) << "a zero-size picture draws nothing";
  expectZoomRectangle(grow.frames.at(100), kNew, [](int x, int y) { return kOld.pixel(x, y); });
  EXPECT_EQ(grow.frames.at(200), kNew);

  const auto shrink = run(kZoom1, 0, {0, 100, 200});
  EXPECT_EQ(shrink.frames.at(0), kOld);
  expectZoomRectangle(shrink.frames.at(100), kOld, [](int x, int y) { return kNew.pixel(x, y); });
  EXPECT_EQ(shrink.frames.at(200), kNew);
}

TEST(BlendedEffectsTest, ZoomRectanglesRoundHalvesToEven) {
  struct Case {
    std::size_t frame;
    int left, top, width, height;
  };
  const Case cases[] = {
      {6, 97, 73, 6, 4},       // height 4.5 -> 4, top 72.75 -> 73
      {103, 48, 36, 103, 77},  // left 48.5 -> 48, height 77.25 -> 77
      {101, 50, 37, 101, 76},  // left 49.5 -> 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    const auto r = run(kZoom1, 1, {c.frame});
    const PixelImage& frame = r.frames.at(c.frame);
    int left = 200, top = 150, right = -1, bottom = -1;
    for (int y = 0; y < 150; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (!isNew(frame.pixel(x, y))) continue;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(right - left + 1, c.width);
    EXPECT_EQ(bottom - top + 1, c.height);
  }
}

TEST(BlendedEffectsTest, ZoomTwoCentreShrinksTheOldPictureOverBlackAndShowsBlackBetweenPhases) {
  const auto r = run(kZoom2, 0, {0, 100, 200, 201, 301, 401});
  EXPECT_EQ(r.frames.at(0), kOld);
  expectZoomRectangle(r.frames.at(100), kOld, [](int, int) { return kBlackPixel; });
  const PixelImage black(200, 150, kBlackPixel);
  EXPECT_EQ(r.frames.at(200), black) << "the last shrink has size 0";
  EXPECT_EQ(r.frames.at(201), black) << "the first growth has size 0";
  expectZoomRectangle(r.frames.at(301), kNew, [](int, int) { return kBlackPixel; });
  EXPECT_EQ(r.frames.at(401), kNew);
}

TEST(BlendedEffectsTest,
     ZoomTwoThroughCropsOnePixelMorePerFrameAndNeverShowsAZeroMarginOnTheWayOut) {
  std::vector<std::size_t> all(148);
  std::iota(all.begin(), all.end(), 0);
  const auto r = run(kZoom2, 1, all);
  ASSERT_EQ(r.waits.size(), 148u);
  EXPECT_EQ(r.frames.at(0), kOld);
  // In: frame k shows the old crop with margin k. Out: frame 74 + j shows the new crop with
  // margin 74 - j, down to 1.
  for (std::size_t f = 0; f < 148; ++f) {
    const bool in = f < 74;
    const int m = in ? static_cast<int>(f) : 148 - static_cast<int>(f);
    const PixelImage& picture = in ? kOld : kNew;
    const PixelImage& frame = r.frames.at(f);
    SCOPED_TRACE("frame " + std::to_string(f) + " margin " + std::to_string(m));
    ASSERT_GE(m, in ? 0 : 1);
    EXPECT_EQ(frame.pixel(0, 0), picture.pixel(m, m));
    EXPECT_EQ(frame.pixel(199, 149), picture.pixel(199 - m, 149 - m));
    if (!in) {
      EXPECT_NE(frame, kNew);
    }
  }
  // The narrowest crop shown on the way out: 52 x 2 pixels at (74, 74).
  EXPECT_EQ(r.frames.at(74).pixel(0, 0), kNew.pixel(74, 74));
  EXPECT_EQ(r.frames.at(74).pixel(199, 149), kNew.pixel(125, 75));
  EXPECT_EQ(r.finished, kNew);
}

// ---------------------------------------------------------------------------------------------
// Unrip page

TEST(BlendedEffectsTest, UnripPageFromTheTopCoversTheRowsBelowTheFoldWithTheWhitenedFlap) {
  for (int i : {30, 75}) {
    SCOPED_TRACE("fold at row " + std::to_string(i));
    const auto r = run(kUnripPage, 1, {static_cast<std::size_t>(i)});
    const PixelImage& frame = r.frames.at(static_cast<std::size_t>(i));
    for (int y = 0; y < 150; ++y) {
      for (int x = 0; x < 200; x += 9) {
        Pixel expected = kOld.pixel(x, y);
        if (y < i) expected = kNew.pixel(x, y);
        // Row i + k of the flap is old row i - 1 - k.
        if (y >= i && y < 2 * i) expected = whitened(kOld.pixel(x, 2 * i - 1 - y));
        ASSERT_EQ(frame.pixel(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(BlendedEffectsTest, UnripPageFromTheLeftFoldsTheColumns) {
  const auto r = run(kUnripPage, 0, {100, 201});
  const PixelImage& frame = r.frames.at(100);
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 150; y += 7) {
      const Pixel expected = x < 100 ? kNew.pixel(x, y) : whitened(kOld.pixel(199 - x, y));
      ASSERT_EQ(frame.pixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(r.frames.at(201), kNew);
}

TEST(BlendedEffectsTest, UnripPageGivesTheCompositionSurfaceTheSkinsWindowColourAfterwards) {
  const Colour skinWindow = colourOf(12, 34, 56);
  Colour back = kBlack;
  Pixel corner = 0;
  RunOptions options;
  options.windowColour = skinWindow;
  options.afterRoutine = [&](const EffectSurfaces& s) {
    back = s.compositionSurface.backColour();
    corner = s.compositionSurface.canvas().pixel(199, 149);
  };
  run(kUnripPage, 1, options);
  EXPECT_EQ(back, skinWindow);
  EXPECT_EQ(corner, pixelOf(skinWindow));
}

}  // namespace
