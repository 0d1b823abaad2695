#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "editor/preview/frame_recorder.h"
#include "editor/preview/transition_runner.h"
#include "editor/preview/transition_table.h"

namespace {

// Every pixel of both pictures is distinct, and the blue channel tells old (0) from new (255).
PixelImage picture(int blue) {
  PixelImage image(200, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) image.setPixel(x, y, pixelOf(colourOf(x, y, blue)));
  }
  return image;
}
const PixelImage kOld = picture(0);
const PixelImage kNew = picture(255);

bool isNew(Pixel p) {
  return blueOf(colourOfPixel(p)) == 255;
}

// Runs row `index` in `variant` from the old to the new picture as a preview does, keeping the
// frames whose numbers are asked for.
struct EffectRun {
  std::vector<std::int32_t> waits;
  std::int64_t units = 0;
  std::map<std::size_t, PixelImage> frames;
  PixelImage finished;
  bool dstOnTop = false;
  bool dstPersistent = false;
};

EffectRun run(std::size_t index, int variant, std::vector<std::size_t> keep = {},
              std::uint64_t seed = 1) {
  PreviewSurfaces surfaces;
  copyRect(surfaces.PicDst.canvas(), 0, 0, 200, 150, kOld, 0, 0);
  copyRect(surfaces.PicSource.canvas(), 0, 0, 200, 150, kNew, 0, 0);
  EffectRun result;
  FrameRecorder recorder(surfaces, [&](std::size_t frame, std::int32_t, const PixelImage& shown) {
    for (std::size_t k : keep) {
      if (k == frame) result.frames[k] = shown;
    }
  });
  // The generator never sees the clock move, so the seed fixes every random choice.
  UniformRandom random(seed, [] { return std::uint64_t{0}; });
  EffectContext context{surfaces, recorder.clock(), random};
  surfaces.PicDst.setPersistent(false);
  runTransitionRoutine(index, variant, context);
  FinishTransition(surfaces.PicDst, surfaces.PicSource, surfaces.PicContainer, recorder.clock());
  result.waits = recorder.clock().waits();
  result.units = recorder.clock().totalUnits();
  result.finished = surfaces.compose();
  result.dstOnTop = surfaces.PicContainer.isOnTop(surfaces.PicDst);
  result.dstPersistent = surfaces.PicDst.persistent();
  return result;
}

struct Expected {
  std::size_t index;
  int variant;
  std::size_t frames;
  std::int64_t units;
};

// The clock wipe's hand positions: from its random start angle (1..62832, in 1/10000 rad) up
// to 62832 and then from 0 up to the start, in steps of 100.
std::size_t clockWipeHandPositions(std::uint64_t seed) {
  UniformRandom twin(seed, [] { return std::uint64_t{0}; });
  twin.reseedFromClock();
  const auto start = static_cast<int>(std::floor(twin.next() * 62832 + 1));
  return static_cast<std::size_t>((62832 - start) / 100 + 1 + start / 100 + 1);
}

// Frame counts and wait totals at 100 %, worked out from each routine's loops with the
// preview's arguments.
const Expected kExpected[] = {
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
    {15, 0, 131, 131 * 100},   // Laser Wipe: rings 0 .. 130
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
