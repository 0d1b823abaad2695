/*
 * Tests the slide, swap and push-pull transitions by running each routine through the shared
 * harness and comparing the frames it keeps with pictures built by stacking kOld and kNew at
 * computed offsets. run takes a routine index, a variant and either the frame numbers to keep or
 * RunOptions whose afterRoutine hook inspects the surfaces once the routine returns. Positions
 * follow from one step per frame, so frame f shows the state after f + 1 steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/transitions/transition_harness.h"

namespace {

using transition_harness::kNew;
using transition_harness::kOld;
using transition_harness::run;
using transition_harness::RunOptions;

// Indexes passed to run to pick each routine.
constexpr std::size_t kSideSlide = 23;
constexpr std::size_t kDiagonalSlide = 24;
constexpr std::size_t kSwap = 25;
constexpr std::size_t kPushPull = 26;

// A picture placed at (left, top) of the container.
struct Layer {
  // Held by reference, so the picture must outlive the Layer; the tests only pass kOld and kNew.
  const PixelImage& picture;
  int left;
  int top;
};

// What the container shows with these layers stacked bottom first over its back colour.
PixelImage stacked(const std::vector<Layer>& layers) {
  // Pixels no layer covers keep the window colour, and each later layer overwrites earlier ones,
  // so the last layer in the list ends up on top.
  PixelImage out(200, 150, pixelOf(kWindowColour));
  for (const Layer& layer : layers) {
    for (int y = 0; y < 150; ++y) {
      for (int x = 0; x < 200; ++x) {
        // Shifts into the layer's own coordinates: a layer at left 151 gives px 0..48 for x
        // 151..199, and contains skips the rest.
        const int px = x - layer.left;
        const int py = y - layer.top;
        if (layer.picture.contains(px, py)) out.setPixel(x, y, layer.picture.pixel(px, py));
      }
    }
  }
  return out;
}

struct SlideFrame {
  std::size_t index;
  int variant;
  std::size_t frame;
  // Where the incoming new picture stands in that frame.
  int left;
  int top;
};

TEST(SlidesTest, TheOldPictureStaysStillUnderTheIncomingNewOne) {
  // Start positions lie one pixel beyond the edge: variant 0 of Side Slide starts at 201, so after
  // frame 49 (50 steps) it stands at 151 and after frame 199 at 1; Diagonal Slide starts at (201,
  // 151) and after 25 steps of (4, 3) stands at (101, 76).
  const SlideFrame cases[] = {
      // Side Slide, 50 steps of one pixel from one beyond the edge.
      {kSideSlide, 0, 49, 151, 0},
      {kSideSlide, 1, 49, 0, 101},
      {kSideSlide, 2, 49, -151, 0},
      {kSideSlide, 3, 49, 0, -101},
      // The last step stops one pixel short.
      {kSideSlide, 0, 199, 1, 0},
      {kSideSlide, 3, 149, 0, -1},
      // Diagonal Slide, 25 steps of (4, 3).
      {kDiagonalSlide, 0, 24, 101, 76},
      {kDiagonalSlide, 1, 24, -101, 76},
      {kDiagonalSlide, 2, 24, -101, -76},
      {kDiagonalSlide, 3, 24, 101, -76},
      {kDiagonalSlide, 2, 49, -1, -1},
  };
  for (const SlideFrame& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.index) + " variant " + std::to_string(c.variant) +
                 " frame " + std::to_string(c.frame));
    const auto r = run(c.index, c.variant, {c.frame});
    EXPECT_EQ(r.frames.at(c.frame), stacked({{kOld, 0, 0}, {kNew, c.left, c.top}}));
  }
}

TEST(SlidesTest, DiagonalSlideFromTheTopLeftStopsOnePixelShortAndTheFinishCoversTheGap) {
  int left = 0;
  int top = 0;
  RunOptions options;
  // Records where the routine itself left the moving picture; r.finished is checked separately
  // after the finishing step.
  options.afterRoutine = [&](const EffectSurfaces& s) {
    left = s.scratchSurface.left();
    top = s.scratchSurface.top();
  };
  const auto r = run(kDiagonalSlide, 2, options);
  EXPECT_EQ(left, -1);
  EXPECT_EQ(top, -1);
  EXPECT_EQ(r.finished, kNew);
}

TEST(SlidesTest, SwapMovesThePicturesApartRestacksThemAndBringsThemBack) {
  struct Case {
    int variant;
    int half;  // steps apart
    int dx;    // where the old picture goes, per step
    int dy;
  };
  // Half the width (100) or half the height (75) steps, so the pictures end a half picture apart
  // each way.
  const Case cases[] = {{0, 100, -1, 0}, {1, 75, 0, -1}, {2, 100, 1, 0}, {3, 75, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant));
    const auto half = static_cast<std::size_t>(c.half);
    // Keeps the last frame apart, the first frame back and the last frame of the run.
    const auto r = run(kSwap, c.variant, {half - 1, half, 2 * half - 1});
    const int far = c.half;
    // Apart: the old picture on top; incomingSurface (the new picture) lies still beneath both.
    EXPECT_EQ(
        r.frames.at(half - 1),
        stacked({{kNew, 0, 0}, {kNew, -far * c.dx, -far * c.dy}, {kOld, far * c.dx, far * c.dy}}));
    // The first step back already has the new picture on top.
    const int near = c.half - 1;
    EXPECT_EQ(r.frames.at(half), stacked({{kNew, 0, 0},
                                          {kOld, near * c.dx, near * c.dy},
                                          {kNew, -near * c.dx, -near * c.dy}}));
    EXPECT_EQ(r.frames.at(2 * half - 1), kNew);
  }
}

TEST(SlidesTest, SwapHalfwayShowsTheRightHalfOfTheOldPictureBesideTheLeftHalfOfTheNewOne) {
  // After 100 steps of variant 0, the old picture stands at -100 and the new one at 100, meeting
  // in the middle.
  const auto r = run(kSwap, 0, {99});
  const PixelImage& frame = r.frames.at(99);
  // Every seventh row is enough to catch a wrong offset or layer order.
  for (int y = 0; y < 150; y += 7) {
    for (int x = 0; x < 200; ++x) {
      const Pixel expected = x < 100 ? kOld.pixel(x + 100, y) : kNew.pixel(x - 100, y);
      ASSERT_EQ(frame.pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(SlidesTest, SwapLeavesTheDestinationPersistentWithTheNewPictureInFront) {
  bool persistent = false;
  bool onTop = false;
  PixelImage drawn;
  RunOptions options;
  options.afterRoutine = [&](const EffectSurfaces& s) {
    persistent = s.shownSurface.persistent();
    onTop = s.container.isOnTop(s.shownSurface);
    drawn = s.shownSurface.persistentImage();
  };
  run(kSwap, 1, options);
  EXPECT_TRUE(persistent);
  EXPECT_TRUE(onTop);
  EXPECT_EQ(drawn, kNew);
}

TEST(SlidesTest, PushPullMovesTheOldPictureOutAtTheSpeedOfTheNewOne) {
  struct Case {
    int variant;
    int dx;  // where both pictures move, per step
    int dy;
  };
  const Case cases[] = {{0, 1, 0}, {1, 0, -1}, {2, -1, 0}, {3, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant));
    // Steps 1, 50 and 120 sample the start, a quarter and past half of the 200-pixel run.
    for (int steps : {1, 50, 120}) {
      const auto frame = static_cast<std::size_t>(steps - 1);
      const auto r = run(kPushPull, c.variant, {frame});
      // The new picture starts one picture size off on the side it comes from.
      const int newLeft = -200 * c.dx + steps * c.dx;
      const int newTop = -150 * c.dy + steps * c.dy;
      EXPECT_EQ(r.frames.at(frame),
                stacked({{kNew, newLeft, newTop}, {kOld, steps * c.dx, steps * c.dy}}))
          << steps << " steps";
    }
  }
}

TEST(SlidesTest, PushPullEndsWithTheNewPictureInTheDestinationInFrontAndTheSourceInPlace) {
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    // Each starts opposite to the expected value, so a hook that never runs makes the test fail.
    int sourceLeft = -1;
    int sourceTop = -1;
    bool onTop = false;
    bool persistent = true;
    PixelImage screen;
    RunOptions options;
    options.afterRoutine = [&](const EffectSurfaces& s) {
      sourceLeft = s.incomingSurface.left();
      sourceTop = s.incomingSurface.top();
      onTop = s.container.isOnTop(s.shownSurface);
      persistent = s.shownSurface.persistent();
      screen = s.shownSurface.screen();
    };
    const auto r = run(kPushPull, variant, options);
    EXPECT_EQ(sourceLeft, 0);
    EXPECT_EQ(sourceTop, 0);
    EXPECT_TRUE(onTop);
    EXPECT_FALSE(persistent);
    EXPECT_EQ(screen, kNew);
    EXPECT_EQ(r.finished, kNew);
  }
}

}  // namespace
