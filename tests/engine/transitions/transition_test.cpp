#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/engine/transitions/transition_harness.h"

namespace {

using namespace transition_harness;

struct Expected {
  std::size_t index;
  int variant;
  std::size_t frames;
  std::int64_t units;
};

// The clock wipe's hand positions: from its random start angle (1..62832, in 1/10000 rad) up
// to 62832 and then from 0 up to the start, in steps of 100.
std::size_t clockWipeHandPositions(std::uint64_t seed) {
  UniformRandom twin(seed, stillClock);
  twin.reseedFromClock();
  const auto start = static_cast<int>(std::floor(twin.next() * 62832 + 1));
  return static_cast<std::size_t>((62832 - start) / 100 + 1 + start / 100 + 1);
}

// Frame counts and wait totals at 100 %, worked out from each routine's loops with the
// preview's arguments.
const Expected kExpected[] = {
    {0, 0, 2500, 2500 * 100},
    {0, 1, 40000, 40000 * 10},  // Dissolve Wipe
    {1, 0, 200, 200 * 700},
    {1, 1, 200, 200 * 700},
    {1, 2, 200, 200 * 700},  // Random Line Wipe
    {2, 0, 38, 38 * 1200},
    {2, 1, 101, 101 * 1000},
    {2, 2, 38, 38 * 1200},
    {2, 3, 101, 101 * 1000},  // Cross Wipe
    {3, 0, 200, 200 * 400},
    {3, 1, 200, 200 * 400},
    {3, 2, 200, 200 * 400},
    {3, 3, 200, 200 * 400},  // Side Wipe
    {4, 0, 204, 204 * 500},
    {4, 1, 154, 154 * 500},  // Both Sides
    {5, 0, 101, 101 * 500},
    {5, 1, 101, 101 * 500},  // Box Wipe
    {6, 0, 101, 101 * 400},
    {6, 1, 101, 101 * 400},  // Bevel Wipe
    {7, 0, 8, 8 * 5000},
    {7, 1, 8, 8 * 5000},  // Blinds Wipe
    {8, 0, 201, 201 * 250},
    {8, 1, 151, 151 * 250},  // Mesh Wipe
    {9, 0, 202, 70000 + 201 * 500},
    {9, 1, 152, 70000 + 151 * 500},
    {9, 2, 202, 70000 + 201 * 500},
    {9, 3, 152, 70000 + 151 * 500},  // Line Push
    {10, 0, 66, 66 * 700},
    {10, 1, 66, 66 * 700},  // Circle Wipe: radii 0, 2 .. 130
    {11, 0, 66, 66 * 700},
    {11, 1, 66, 66 * 700},  // Arc Wipe
    {12, 0, 151, 151 * 800},
    {12, 1, 188, 188 * 800},  // Arc Wipe 2: i from -200 to 100, from -300 to 74
    {13, 0, clockWipeHandPositions(1), 100 * static_cast<std::int64_t>(clockWipeHandPositions(1))},
    {14, 0, 151, 151 * 1000},
    {14, 1, 151, 151 * 1000},  // Scan Wipe
    {17, 0, 101, 10 * (101 * 102 / 2)},
    {17, 1, 101, 10 * (101 * 102 / 2)},  // Diamond Wipe: waits 1010 down to 10
    {18, 0, 230, 230 * 200},
    {18, 1, 230, 230 * 200},
    {18, 2, 230, 230 * 200},
    {18, 3, 230, 230 * 200},  // Sweeping Blinds Wipe 1: 46 steps of 5 lines
    {19, 0, 130, 130 * 300},
    {19, 1, 130, 130 * 300},  // Sweeping Blinds Wipe 2: 26 steps of 5 outlines
    {20, 0, 281 * 28, 281 * 28 * 10},
    {20, 1, 281 * 28, 281 * 28 * 10},
    {20, 2, 281 * 28, 281 * 28 * 10},
    {20, 3, 281 * 28, 281 * 28 * 10},  // Sparkle Wipe: 281 steps of 28 frames
    {21, 0, 113, 38 * 1500 + 75 * 500},
    {21, 1, 151, 50 * 1500 + 101 * 500},
    {21, 2, 113, 37 * 1500 + 76 * 500},
    {21, 3, 151, 50 * 1500 + 101 * 500},  // Random Band Wipe: slow while pos < 0
    {22, 0, 206, 201 * 200 + 5 * 1000},
    {22, 1, 6, 10000 + 8400 + 6800 + 5200 + 3600 + 2000},  // Check Box Wipe
    {16, 0, 230, 230 * 400},
    {16, 1, 180, 180 * 400},
    {16, 2, 231, 231 * 400},
    {16, 3, 181, 181 * 400},  // Roll Wipe
    {23, 0, 200, 200 * 600},
    {23, 1, 150, 150 * 600},
    {23, 2, 200, 200 * 600},
    {23, 3, 150, 150 * 600},  // Side Slide
    {24, 0, 50, 50 * 1000},
    {24, 1, 50, 50 * 1000},
    {24, 2, 50, 50 * 1000},
    {24, 3, 50, 50 * 1000},  // Diagonal Slide
    {25, 0, 200, 200 * 1000},
    {25, 1, 150, 150 * 1000},
    {25, 2, 200, 200 * 1000},
    {25, 3, 150, 150 * 1000},  // Swap
    {26, 0, 200, 200 * 500},
    {26, 1, 150, 150 * 500},
    {26, 2, 200, 200 * 500},
    {26, 3, 150, 150 * 500},  // Push-Pull Slide
    // 6000, 5900, ... 100 for opacities 0..59, then 20 for each of 60, 75, ... 255.
    {27, 0, 74, 60 * 6000 - 100 * (59 * 60 / 2) + 14 * 20},  // Fade in
    {28, 0, 106, 106 * 300},
    {28, 1, 106, 106 * 300},
    {28, 2, 106, 106 * 300},
    {28, 3, 106, 106 * 300},  // Side Wipe Soft
    // 350 falling to 150 (or rising from 150 to 350) over 201 frames.
    {29, 0, 201, 201 * 150 + 200 * 201 / 2},
    {29, 1, 201, 201 * 150 + 200 * 201 / 2},  // Zoom 1
    {30, 0, 402, 2 * (201 * 150 + 200 * 201 / 2)},
    // 75 crops in (the last without a wait) and 74 out.
    {30, 1, 148, 148 * 1000},  // Zoom 2
    {31, 0, 202, 202 * 1200 - 201 * 202 / 2},
    {31, 1, 152, 152 * 1150 - 151 * 152 / 2},  // Unrip Page
    {15, 0, 131, 131 * 100},                   // Laser Wipe: rings 0 .. 130
};

TEST(TransitionTest, EveryRoutineWaitsAsOftenAndAsLongAsItsLoopsSayAndEndsWithTheNewPicture) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(std::string(kTransitionEffects[e.index].listText) + " variant " +
                 std::to_string(e.variant));
    ASSERT_TRUE(hasTransitionRoutine(e.index));
    const EffectRun r = run(e.index, e.variant);
    EXPECT_EQ(r.waits.size(), e.frames);
    EXPECT_EQ(r.units, e.units);
    EXPECT_EQ(r.finished, kNew);
    EXPECT_TRUE(r.dstOnTop);
    EXPECT_TRUE(r.dstPersistent);
  }
}

TEST(TransitionTest, EveryBuiltRowIsCoveredByTheTable) {
  for (std::size_t index = 0; index < kTransitionEffectCount; ++index) {
    if (!hasTransitionRoutine(index)) continue;
    for (int variant = 0; variant < variantCount(index); ++variant) {
      bool listed = false;
      for (const Expected& e : kExpected)
        listed = listed || (e.index == index && e.variant == variant);
      EXPECT_TRUE(listed) << kTransitionEffects[index].listText << " variant " << variant;
    }
  }
}

TEST(TransitionTest, ARowWithoutARoutineStillEndsWithTheNewPicture) {
  const EffectRun r = run(99, 0);
  EXPECT_TRUE(r.waits.empty());
  EXPECT_EQ(r.finished, kNew);
}

TEST(TransitionTest, SideWipeBottomToTopShowsNothingForItsFirstFiftyFrames) {
  const EffectRun r = run(3, 3, {0, 49, 50});
  EXPECT_EQ(r.frames.at(0), kOld);
  EXPECT_EQ(r.frames.at(49), kOld);
  int newRows = 0;
  for (int y = 0; y < 150; ++y) newRows += isNew(r.frames.at(50).pixel(0, y));
  EXPECT_EQ(newRows, 1);
  EXPECT_TRUE(isNew(r.frames.at(50).pixel(0, 149)));
}

TEST(TransitionTest, BoxWipeClosesOnTheCentreThenIdles) {
  const EffectRun r = run(5, 0, {74, 75, 100});
  EXPECT_NE(r.frames.at(74), r.frames.at(75)) << "x = 75 still draws";
  EXPECT_EQ(r.frames.at(75), r.frames.at(100)) << "the last 25 frames draw nothing";
  EXPECT_TRUE(isNew(r.frames.at(75).pixel(75, 75)));
}

TEST(TransitionTest, ScanWipeStretchesTheBottomRowOverThePictureFirst) {
  const EffectRun r = run(14, 0, {0, 1});
  EXPECT_EQ(r.frames.at(0), kOld) << "row 150 lies below the picture";
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; x += 37) {
      ASSERT_EQ(r.frames.at(1).pixel(x, y), kNew.pixel(x, 149)) << x << "," << y;
    }
  }
}

TEST(TransitionTest, LinePushWipeShowsEveryOtherNewLineDuringItsPause) {
  for (int variant : {0, 1}) {
    const EffectRun r = run(9, variant, {0});
    EXPECT_EQ(r.waits.front(), 70000);
    const PixelImage& pause = r.frames.at(0);
    for (int i = 0; i < 10; ++i) {
      const bool rows = variant == 0;
      const int x = rows ? 50 : i;
      const int y = rows ? i : 50;
      EXPECT_EQ(isNew(pause.pixel(x, y)), i % 2 == 0) << "variant " << variant << " line " << i;
    }
  }
}

TEST(TransitionTest, CrossWipeTeethCarryThePictureInFromOppositeEdges) {
  const EffectRun r = run(2, 0, {10});
  const PixelImage& frame = r.frames.at(10);  // t = 40
  // An even tooth at x = 0..3 shows source rows 110..149 at rows 0..39.
  EXPECT_EQ(frame.pixel(1, 0), kNew.pixel(1, 110));
  EXPECT_EQ(frame.pixel(1, 39), kNew.pixel(1, 149));
  EXPECT_EQ(frame.pixel(1, 40), kOld.pixel(1, 40));
  // An odd tooth at x = 4..7 shows source rows 0..39 at rows 110..149.
  EXPECT_EQ(frame.pixel(5, 110), kNew.pixel(5, 0));
  EXPECT_EQ(frame.pixel(5, 109), kOld.pixel(5, 109));
}

}  // namespace

namespace {

// A clock that keeps the frame shown at the last wait and what a repaint would show each time
// window events may run after it: the pictures a person may see between the effect's last
// frame and the finished preview.
class RepaintingClock : public FrameClock {
 public:
  explicit RepaintingClock(const EffectSurfaces& surfaces) : surfaces_(surfaces) {}
  void FrameDelay(std::int32_t /*amount*/) override {
    surfaces_.container.composeInto(lastFrame);
    sinceLastWait.clear();
  }
  void letPendingEventsRun() override { sinceLastWait.push_back(surfaces_.compose()); }

  PixelImage lastFrame;
  std::vector<PixelImage> sinceLastWait;

 private:
  const EffectSurfaces& surfaces_;
};

// The first pixel where `shown` is neither the last frame's nor the new picture's, as "x,y".
std::string firstStepBack(const PixelImage& shown, const PixelImage& lastFrame) {
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Pixel p = shown.pixel(x, y);
      if (p != kNew.pixel(x, y) && p != lastFrame.pixel(x, y)) {
        return std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return "";
}

TEST(TransitionTest, NoRepaintAfterTheLastFrameShowsLessOfTheNewPicture) {
  for (std::size_t index = 0; index < kTransitionEffectCount; ++index) {
    for (int variant = 0; variant < variantCount(index); ++variant) {
      SCOPED_TRACE(std::string(kTransitionEffects[index].listText) + " variant " +
                   std::to_string(variant));
      EffectSurfaces surfaces;
      copyRect(surfaces.shownSurface.canvas(), 0, 0, 200, 150, kOld, 0, 0);
      copyRect(surfaces.incomingSurface.canvas(), 0, 0, 200, 150, kNew, 0, 0);
      RepaintingClock clock(surfaces);
      UniformRandom random(1, stillClock);
      EffectContext context{surfaces, clock, random, kWindowColour};
      surfaces.shownSurface.setPersistent(false);
      runTransitionRoutine(index, variant, context);
      FinishTransition(surfaces.shownSurface, surfaces.incomingSurface, surfaces.container, clock);
      ASSERT_FALSE(clock.sinceLastWait.empty());
      // Each shows the new picture, or, where the effect left a pixel unfinished, that pixel as
      // the last frame showed it; never the old picture back, nor an empty preview.
      for (std::size_t k = 0; k < clock.sinceLastWait.size(); ++k) {
        EXPECT_EQ(firstStepBack(clock.sinceLastWait[k], clock.lastFrame), "")
            << "repaint " << k << " after the last wait";
      }
      EXPECT_EQ(surfaces.compose(), kNew);
    }
  }
}

}  // namespace
