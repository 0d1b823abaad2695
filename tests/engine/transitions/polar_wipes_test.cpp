#include "engine/transitions/polar_wipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/rounding.h"
#include "tests/engine/transitions/transition_harness.h"
#include "tests/support/stamped_line.h"

namespace {

using transition_harness::isNew;
using transition_harness::kNew;
using transition_harness::kOld;
using transition_harness::run;
using transition_harness::stillClock;

constexpr std::size_t kCircleWipe = 10;
constexpr std::size_t kArcWipe = 11;
constexpr std::size_t kArcWipe2 = 12;
constexpr std::size_t kClockWipe = 13;
constexpr std::size_t kLaserWipe = 15;

// The pixels in which two pictures differ.
std::vector<std::pair<int, int>> differences(const PixelImage& a, const PixelImage& b) {
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) found.emplace_back(x, y);
    }
  }
  return found;
}

TEST(PolarWipesTest, TheAngleLoopRunsInSinglePrecision) {
  for (const auto& [step, count] : {std::pair{0.004f, 1571u}, std::pair{0.01f, 629u}}) {
    const std::vector<float> angles = angleLoop(step);
    ASSERT_EQ(angles.size(), count) << step;
    EXPECT_EQ(angles.front(), 0.0f);
    EXPECT_LE(angles.back(), 6.2832f);
    EXPECT_GT(angles.back() + step, 6.2832f);
    // Each angle is the previous one plus the step, added in single precision.
    for (std::size_t k = 1; k < angles.size(); ++k) ASSERT_EQ(angles[k], angles[k - 1] + step);
  }
}

TEST(PolarWipesTest, CircleWipeOpensWithTheSameBlockAtTheCentre) {
  const auto r = run(kCircleWipe, 0, {0});
  const auto changed = differences(r.frames.at(0), kOld);
  ASSERT_EQ(changed.size(), 25u);
  for (const auto& [x, y] : changed) {
    EXPECT_TRUE(x >= 100 && x < 105 && y >= 75 && y < 80) << x << "," << y;
    EXPECT_EQ(r.frames.at(0).pixel(x, y), kNew.pixel(x, y));
  }
}

TEST(PolarWipesTest, CircleWipeClosesFromBeyondTheCorners) {
  // The first ring has radius 130: only blocks reaching into the corners are seen, and each
  // of their pixels lies at least 130 - 0.71 - 4 * sqrt(2) from the centre.
  const auto r = run(kCircleWipe, 1, {0});
  const auto changed = differences(r.frames.at(0), kOld);
  ASSERT_FALSE(changed.empty());
  for (const auto& [x, y] : changed) EXPECT_GE(std::hypot(x - 100, y - 75), 123.6) << x << "," << y;
  EXPECT_TRUE(isNew(r.frames.at(0).pixel(0, 0)));
}

TEST(PolarWipesTest, ArcWipeWaitsOnEveryRingWhereverItsBlocksFall) {
  // Near right angles the tangent puts blocks hundreds of thousands of pixels away.
  for (const int variant : {0, 1}) {
    const auto r = run(kArcWipe, variant);
    EXPECT_EQ(r.waits, std::vector<std::int32_t>(66, 700)) << variant;
  }
}

TEST(PolarWipesTest, ArcWipeRingsRunOutSidewaysAlongTheCentreLine) {
  const auto r = run(kArcWipe, 0, {0, 1});
  // Radius 0: the one 12 x 12 block at the centre.
  const auto first = differences(r.frames.at(0), kOld);
  ASSERT_EQ(first.size(), 144u);
  for (const auto& [x, y] : first) EXPECT_TRUE(x >= 100 && x < 112 && y >= 75 && y < 87);
  // Radius 2: blocks at heights 73..77 spread by the tangent across the width; the arms near
  // right angles lie hundreds of thousands of pixels outside and are simply not seen.
  const PixelImage& second = r.frames.at(1);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (y < 73 || y > 88) {
        ASSERT_FALSE(isNew(second.pixel(x, y))) << x << "," << y;
      }
      if (y == 80 && x >= 50 && x <= 150) {
        ASSERT_TRUE(isNew(second.pixel(x, y))) << x;
      }
    }
  }
}

TEST(PolarWipesTest, ArcWipe2DrawsOffScreenUntilItsWavesReachThePicture) {
  // Worked out from the wave profile: the left and right fronts first reach the picture at
  // i = -46 (step 77), the top and bottom fronts at i = -54 (step 123).
  struct Case {
    int variant;
    std::size_t firstVisible;
  };
  for (const Case c : {Case{0, 77}, Case{1, 123}}) {
    const std::size_t last = c.variant == 0 ? 150 : 187;
    const auto r = run(kArcWipe2, c.variant, {0, c.firstVisible - 1, c.firstVisible, last});
    EXPECT_EQ(r.waits.size(), last + 1);
    EXPECT_EQ(r.frames.at(0), kOld) << c.variant;
    EXPECT_EQ(r.frames.at(c.firstVisible - 1), kOld) << c.variant;
    EXPECT_NE(r.frames.at(c.firstVisible), kOld) << c.variant;
    // The fronts run along rows (columns) 1 .. H (W), so the first row (column) is left to the
    // finishing step and everything else is new.
    for (const auto& [x, y] : differences(r.frames.at(last), kNew)) {
      ASSERT_EQ(c.variant == 0 ? y : x, 0) << c.variant << ": " << x << "," << y;
    }
  }
}

// The clock wipe's start angle (1..62832, in 1/10000 rad) after `previews` earlier previews
// with a generator seeded `seed` whose clock stands still.
int clockWipeStart(std::uint64_t seed, int previews) {
  UniformRandom twin(seed, stillClock);
  int start = 0;
  for (int k = 0; k <= previews; ++k) {
    twin.reseedFromClock();
    start = static_cast<int>(std::floor(twin.next() * 62832 + 1));
  }
  return start;
}

TEST(PolarWipesTest, ClockWipeMakesOneTurnFromARandomStart) {
  UniformRandom random(5, stillClock);
  std::vector<int> starts;
  for (int preview = 0; preview < 2; ++preview) {
    const int start = clockWipeStart(5, preview);
    starts.push_back(start);
    // start, start + 100, ... up to 62832, then 0, 100, ... up to start.
    const auto positions = static_cast<std::size_t>((62832 - start) / 100 + 1 + start / 100 + 1);
    const auto r = run(kClockWipe, 0, {0, positions - 1}, random);
    EXPECT_EQ(r.waits.size(), positions);
    EXPECT_EQ(r.frames.at(positions - 1), kNew) << "one full turn covers the picture";
    // The first hand points at the start angle (clockwise on the screen, y downwards) and
    // nowhere near the opposite direction.
    const double theta = start / 10000.0;
    for (const int l : {20, 40, 60}) {
      const int x = roundEven(100 + l * std::cos(theta));
      const int y = roundEven(75 + l * std::sin(theta));
      EXPECT_TRUE(isNew(r.frames.at(0).pixel(x, y))) << start << " at " << l;
      const int ox = roundEven(100 - l * std::cos(theta));
      const int oy = roundEven(75 - l * std::sin(theta));
      EXPECT_FALSE(isNew(r.frames.at(0).pixel(ox, oy))) << start << " opposite at " << l;
    }
  }
  EXPECT_NE(starts[0], starts[1]);
}

// Runs the laser wipe directly, without the finishing step, keeping the first and the last
// frame.
struct LaserRun {
  PixelImage firstFrame;
  PixelImage lastFrame;
  PixelImage left;
  int lineWidth = 0;
};

LaserRun laser() {
  EffectSurfaces surfaces;
  copyRect(surfaces.shownSurface.canvas(), 0, 0, 200, 150, kOld, 0, 0);
  copyRect(surfaces.incomingSurface.canvas(), 0, 0, 200, 150, kNew, 0, 0);
  LaserRun result;
  FrameRecorder recorder(surfaces, [&](std::size_t frame, std::int32_t, const PixelImage& shown) {
    if (frame == 0) result.firstFrame = shown;
    result.lastFrame = shown;
  });
  surfaces.shownSurface.setPersistent(false);
  LaserWipe(surfaces.shownSurface, surfaces.incomingSurface, recorder.clock());
  result.left = surfaces.shownSurface.screen();
  result.lineWidth = surfaces.shownSurface.lineWidth();
  return result;
}

TEST(PolarWipesTest, LaserWipeShootsRaysInTheColourOfEachBlock) {
  const LaserRun r = laser();
  // Ring 0: every block lies at the centre and every ray starts at (104, 79) in the new
  // picture's colour there, reaching beyond all four edges.
  const Pixel ray = kNew.pixel(104, 79);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{199, 0}, std::pair{0, 149},
                             std::pair{199, 149}, std::pair{100, 0}, std::pair{0, 75}}) {
    EXPECT_EQ(r.firstFrame.pixel(x, y), ray) << x << "," << y;
  }
}

TEST(PolarWipesTest, ABlockWhoseMiddleLiesOutsideShootsABlackRay) {
  // The last block of ring 71 (angle 6.28) lies at (100, 146); its middle (104, 150) is just
  // below the picture, where the screen reads black. Its ray to (100, 205) is the last thing
  // drawn before the frame, and its pen reaches back into rows 148 and 149.
  const auto r = run(kLaserWipe, 0, {71});
  const PixelImage& frame = r.frames.at(71);
  const Pixel black = pixelOf(kBlack);
  for (int x = 102; x <= 105; ++x) EXPECT_EQ(frame.pixel(x, 149), black) << x;
  for (int x = 103; x <= 104; ++x) EXPECT_EQ(frame.pixel(x, 148), black) << x;
  EXPECT_NE(frame.pixel(101, 149), black);
  EXPECT_NE(frame.pixel(102, 148), black);
}

TEST(PolarWipesTest, LaserWipeEndsWithTheWholePictureAndAThinPen) {
  const LaserRun r = laser();
  // The blocks of the outer rings cover every ray drawn inside the picture, and the final
  // copy leaves the whole picture in any case.
  EXPECT_EQ(r.lastFrame, kNew);
  EXPECT_EQ(r.left, kNew);
  EXPECT_EQ(r.lineWidth, 1);
}

// The frames of the laser wipe drawn the plain way from `from` to `to`: the same blocks and
// rays, each ray a round pen stamped at every point of its line. Last, the preview it leaves.
std::vector<PixelImage> plainLaserFrames(const PixelImage& from, const PixelImage& to) {
  const int cx = 100;
  const int cy = 75;
  const int R = roundEven(1.3 * cx);
  std::vector<double> sines;
  std::vector<double> cosines;
  for (const float theta : angleLoop(0.01f)) {
    sines.push_back(std::sin(static_cast<double>(theta)));
    cosines.push_back(std::cos(static_cast<double>(theta)));
  }
  PixelImage screen = from;
  std::vector<PixelImage> frames;
  for (int i = 0; i <= R; ++i) {
    for (std::size_t k = 0; k < sines.size(); ++k) {
      const int x = roundEven(cx + i * sines[k]);
      const int y = roundEven(i * cosines[k] + cy);
      copyRect(screen, x, y, 8, 8, to, x, y);
      stampedLine(screen, x + 4, y + 4, roundEven(cx + R * sines[k]),
                  roundEven(cy + R * cosines[k]), 4, screen.pixel(x + 4, y + 4));
    }
    frames.push_back(screen);
  }
  copyRect(screen, 0, 0, 200, 150, to, 0, 0);
  frames.push_back(screen);
  return frames;
}

// The frames LaserWipe shows from `from` to `to`, and last the preview it leaves.
std::vector<PixelImage> laserFrames(const PixelImage& from, const PixelImage& to) {
  EffectSurfaces surfaces;
  copyRect(surfaces.shownSurface.canvas(), 0, 0, 200, 150, from, 0, 0);
  copyRect(surfaces.incomingSurface.canvas(), 0, 0, 200, 150, to, 0, 0);
  std::vector<PixelImage> frames;
  FrameRecorder recorder(surfaces, [&](std::size_t, std::int32_t, const PixelImage& shown) {
    frames.push_back(shown);
  });
  surfaces.shownSurface.setPersistent(false);
  LaserWipe(surfaces.shownSurface, surfaces.incomingSurface, recorder.clock());
  frames.push_back(surfaces.compose());
  return frames;
}

// Pictures made of small cells of unrelated colours, so that a ray of the wrong colour, or a
// pixel of the wrong ray or block, changes a frame.
PixelImage cells(std::uint32_t seed, int cellWidth, int cellHeight) {
  PixelImage image(200, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      std::uint32_t v =
          seed ^ static_cast<std::uint32_t>((x / cellWidth) * 7919 + (y / cellHeight) * 104729);
      v *= 2654435761u;
      v ^= v >> 15;
      v *= 2246822519u;
      v ^= v >> 13;
      image.setPixel(x, y, 0xFF000000u | (v & 0xFFFFFFu));
    }
  }
  return image;
}

::testing::AssertionResult sameFrames(const std::vector<PixelImage>& shown,
                                      const std::vector<PixelImage>& expected) {
  if (shown.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << shown.size() << " frames instead of " << expected.size();
  }
  for (std::size_t k = 0; k < shown.size(); ++k) {
    for (int y = 0; y < expected[k].height(); ++y) {
      for (int x = 0; x < expected[k].width(); ++x) {
        if (shown[k].pixel(x, y) == expected[k].pixel(x, y)) continue;
        char pixels[64];
        std::snprintf(pixels, sizeof pixels, "0x%08X instead of 0x%08X", shown[k].pixel(x, y),
                      expected[k].pixel(x, y));
        return ::testing::AssertionFailure()
               << "frame " << k << " of " << shown.size() << " (the last is the finished preview)"
               << ": first wrong pixel at (" << x << ", " << y << "), " << pixels;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(PolarWipesTest, LaserWipeShowsTheFramesOfAPlainStampedPen) {
  // Cells of unrelated colours make a ray of the wrong colour, or a pixel of the wrong ray or
  // block, show in a frame.
  EXPECT_TRUE(sameFrames(laserFrames(kOld, kNew), plainLaserFrames(kOld, kNew)));
  const PixelImage from = cells(0x1234u, 3, 5);
  const PixelImage to = cells(0xBEEFu, 6, 4);
  EXPECT_TRUE(sameFrames(laserFrames(from, to), plainLaserFrames(from, to)));
}

}  // namespace
