#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/transitions/transition_harness.h"

namespace {

using namespace transition_harness;

constexpr std::size_t kBevel = 6;
constexpr std::size_t kDiamond = 17;
constexpr std::size_t kSweeping1 = 18;
constexpr std::size_t kSweeping2 = 19;
constexpr std::size_t kCheckBox = 22;

// The pixels of `frame` that show the new picture.
std::set<std::pair<int, int>> newPixels(const PixelImage& frame) {
  std::set<std::pair<int, int>> found;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      if (isNew(frame.pixel(x, y))) found.emplace(x, y);
    }
  }
  return found;
}

TEST(SweepingBlindsWipe1Test, RowsSweepFinishTheirLastVisibleRowElevenStepsBeforeTheEnd) {
  // Top to bottom: row 146 (step 29, first line) is the last visible one; the steps 30..40
  // (frames 175..229) lie wholly below the picture.
  std::optional<std::size_t> firstComplete;
  bool stayedComplete = true;
  const EffectRun down =
      run(kSweeping1, 1, {169}, 1, [&](std::size_t frame, auto, const PixelImage& shown, auto&) {
        const bool complete = shown == kNew;
        if (complete && !firstComplete) firstComplete = frame;
        if (firstComplete && !complete) stayedComplete = false;
      });
  EXPECT_EQ(firstComplete, 170u);
  EXPECT_TRUE(stayedComplete);
  EXPECT_EQ(newPixels(down.frames.at(169)).size(), 200u * 149u) << "only row 146 is missing";
  EXPECT_FALSE(isNew(down.frames.at(169).pixel(0, 146)));

  // Bottom to top starts with those eleven steps: 55 frames that show nothing new.
  const EffectRun up = run(kSweeping1, 3, {54, 55});
  EXPECT_EQ(up.frames.at(54), kOld);
  EXPECT_EQ(newPixels(up.frames.at(55)).size(), 200u);
  EXPECT_TRUE(isNew(up.frames.at(55).pixel(0, 146)));
}

TEST(SweepingBlindsWipe1Test, ColumnsSweepInStaggeredSlatsOneLinePerFrame) {
  // Step 0 places its five lines at 1, 7, 13, 19 and 25; step -5 starts at -24, so the first
  // visible line is column 0 (step -5, fifth line: frame 4).
  const EffectRun r = run(kSweeping1, 0, {3, 4, 25, 29});
  EXPECT_EQ(r.frames.at(3), kOld);
  const auto first = newPixels(r.frames.at(4));
  EXPECT_EQ(first.size(), 150u);
  EXPECT_TRUE(first.contains({0, 0}));
  const auto before = newPixels(r.frames.at(25));  // steps -5..-1 and step 0's first line
  const auto after = newPixels(r.frames.at(29));   // all of step 0
  std::set<int> addedColumns;
  for (const auto& [x, y] : after) {
    if (!before.contains({x, y})) addedColumns.insert(x);
  }
  EXPECT_EQ(addedColumns, (std::set<int>{7, 13, 19, 25}));
}

// The outline position of frame f: five outlines per sweep step, steps -5..20 or 20..-5.
int outlinePosition(int variant, int frame) {
  const int i = variant == 0 ? -5 + frame / 5 : 20 - frame / 5;
  const int j = frame % 5 + 1;
  return 5 * (i + j - 1) + j;
}

TEST(SweepingBlindsWipe2Test, OutlinesPastTheMiddleDrawOnlyTheEdgesTheirConditionsAllow) {
  for (int variant : {0, 1}) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    int emptyFrames = 0;
    int topLeftOnly = 0;
    int withRightAndBottom = 0;
    run(kSweeping2, variant, {}, 1,
        [&](std::size_t frame, auto, const PixelImage& shown, EffectSurfaces& surfaces) {
          const int x = outlinePosition(variant, static_cast<int>(frame));
          const auto drawn = newPixels(shown);
          forgetFrame(surfaces);
          if (x > 75) {
            EXPECT_TRUE(drawn.empty()) << "x = " << x;
            emptyFrames += drawn.empty();
            return;
          }
          if (x >= 74) {
            bool onTopOrLeft = !drawn.empty();
            for (const auto& [px, py] : drawn) onTopOrLeft = onTopOrLeft && (px == x || py == x);
            EXPECT_TRUE(onTopOrLeft) << "x = " << x;
            topLeftOnly += onTopOrLeft;
            return;
          }
          if (x < 0) return;
          // The right edge is column W - x - 2 and the bottom edge row H - x - 2.
          const bool right = drawn.contains({200 - x - 2, 75});
          const bool bottom = drawn.contains({100, 150 - x - 2});
          EXPECT_TRUE(right && bottom) << "x = " << x;
          withRightAndBottom += right && bottom;
        });
    // The 130 outline positions are distinct: 40 lie beyond 75, 74 and 75 appear once each, and
    // so does every position 0..73 (the other 14 are negative).
    EXPECT_EQ(emptyFrames, 40);
    EXPECT_EQ(topLeftOnly, 2);
    EXPECT_EQ(withRightAndBottom, 74);
  }
}

TEST(BevelWipeTest, TheFrontsMeetBeforeTheLastFrameAndLeaveNothingUncovered) {
  // In cells of 2 pixels the fronts lie on the diagonals (column + row) = i and = 175 - i in
  // variant 0, (column - row) = 100 - i and (row - column) = 75 - i in variant 1; on the 100 x 75
  // cells of the picture they leave nothing between them from i = 87 on.
  for (int variant : {0, 1}) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    std::optional<std::size_t> firstComplete;
    const EffectRun r = run(kBevel, variant, {0, 100}, 1,
                            [&](std::size_t frame, auto, const PixelImage& shown, auto&) {
                              if (!firstComplete && shown == kNew) firstComplete = frame;
                            });
    EXPECT_EQ(firstComplete, 87u);
    EXPECT_EQ(r.frames.at(100), kNew);
    // The first frame: variant 0 has the top-left cell (its bottom-right one lies at 200, 150);
    // both first cells of variant 1 lie just outside the picture.
    const auto first = newPixels(r.frames.at(0));
    if (variant == 0) {
      EXPECT_EQ(first, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    } else {
      EXPECT_TRUE(first.empty());
    }
  }
}

TEST(DiamondWipeTest, TheGrowingDiamondStartsWithTheCentreCellAndItsLongestWait) {
  const EffectRun grow = run(kDiamond, 1, {0, 100});
  EXPECT_EQ(newPixels(grow.frames.at(0)),
            (std::set<std::pair<int, int>>{{100, 74}, {101, 74}, {100, 75}, {101, 75}}));
  EXPECT_EQ(grow.waits.front(), 1010);
  EXPECT_EQ(grow.waits.back(), 10);
  EXPECT_EQ(grow.frames.at(100), kNew) << "radius 100 reaches every corner";

  const EffectRun shrink = run(kDiamond, 0, {99});
  EXPECT_EQ(shrink.waits.front(), 10);
  EXPECT_EQ(shrink.waits.back(), 1010);
  const auto beforeCentre = newPixels(shrink.frames.at(99));
  EXPECT_EQ(beforeCentre.size(), 200u * 150u - 4u) << "only the centre cell is left";
  EXPECT_FALSE(beforeCentre.contains({100, 74}));
}

TEST(CheckBoxWipeTest, BordersInwardsRevealsOffsetPairsStepByStep) {
  // With cells of 10 pixels, step s reveals the columns and rows at offsets s and 9 - s.
  std::vector<PixelImage> stepEnds;
  run(kCheckBox, 0, {}, 1, [&](std::size_t, std::int32_t amount, const PixelImage& shown, auto&) {
    if (amount == 1000) stepEnds.push_back(shown);
  });
  ASSERT_EQ(stepEnds.size(), 5u);
  for (int s = 0; s < 5; ++s) {
    auto revealed = [s](int v) { return v % 10 <= s || v % 10 >= 9 - s; };
    for (int y = 0; y < 150; ++y) {
      for (int x = 0; x < 200; ++x) {
        ASSERT_EQ(isNew(stepEnds[s].pixel(x, y)), revealed(x) || revealed(y))
            << "step " << s << " at " << x << "," << y;
      }
    }
  }
}

TEST(CheckBoxWipeTest, GrowingSquaresStartEmptyAndStayCentredInTheirCells) {
  const EffectRun r = run(kCheckBox, 1, {0, 2});
  EXPECT_EQ(r.frames.at(0), kOld);
  EXPECT_EQ(r.waits.front(), 10000);
  // s = 4: a 4 x 4 square at offsets 3..6 of every cell.
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      const bool inSquare = x % 10 >= 3 && x % 10 <= 6 && y % 10 >= 3 && y % 10 <= 6;
      ASSERT_EQ(isNew(r.frames.at(2).pixel(x, y)), inSquare) << x << "," << y;
    }
  }
}

}  // namespace
