#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/transitions/random_wipes.h"
#include "platform/clock/recording_frame_clock.h"
#include "tests/engine/transitions/transition_harness.h"

namespace {

using namespace transition_harness;

constexpr std::size_t kDissolve = 0;
constexpr std::size_t kSparkle = 20;
constexpr std::size_t kRandomBand = 21;

// A picture of any size whose pixels are all distinct, old (blue 0) or new (blue 255).
PixelImage pictureOf(int width, int height, int blue) {
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, pixelOf(colourOf(x, y, blue)));
  }
  return image;
}

TEST(DissolveWipeTest, BlocksVariantCopiesEveryCellOfTheGridExactlyOnce) {
  // Grid 50 in the preview: cells of 4 x 3 pixels that tile the picture exactly.
  std::vector<int> copies(50 * 50, 0);
  int badFrames = 0;
  run(kDissolve, 0, {}, 7,
      [&](std::size_t, auto, const PixelImage& shown, EffectSurfaces& surfaces) {
        int count = 0;
        int left = 200;
        int top = 150;
        for (int y = 0; y < 150; ++y) {
          for (int x = 0; x < 200; ++x) {
            if (!isNew(shown.pixel(x, y))) continue;
            ++count;
            left = std::min(left, x);
            top = std::min(top, y);
          }
        }
        forgetFrame(surfaces);
        const bool oneCell =
            count == 12 && left % 4 == 0 && top % 3 == 0 && isNew(shown.pixel(left + 3, top + 2));
        if (!oneCell) {
          ++badFrames;
          return;
        }
        ++copies[(top / 3) * 50 + left / 4];
      });
  EXPECT_EQ(badFrames, 0);
  EXPECT_EQ(std::count(copies.begin(), copies.end(), 1), 2500);
}

TEST(RandomLineWipeTest, RowsAndColumnsVariantCopiesEveryRowAndColumnIndexOnce) {
  // A square picture shows all 200 row indexes as well as the 200 column indexes.
  Surface dst("shownSurface", 200, 200);
  Surface src("incomingSurface", 200, 200);
  const PixelImage oldPicture = pictureOf(200, 200, 0);
  copyRect(src.canvas(), 0, 0, 200, 200, pictureOf(200, 200, 255), 0, 0);
  copyRect(dst.canvas(), 0, 0, 200, 200, oldPicture, 0, 0);
  std::vector<int> rowCopies(200, 0);
  std::vector<int> columnCopies(200, 0);
  int badFrames = 0;
  RecordingFrameClock clock([&](std::int32_t) {
    const PixelImage& shown = dst.canvas();
    int count = 0;
    std::vector<int> rowsFull;
    std::vector<int> columnsFull;
    for (int y = 0; y < 200; ++y) {
      int inRow = 0;
      for (int x = 0; x < 200; ++x) inRow += isNew(shown.pixel(x, y));
      count += inRow;
      if (inRow == 200) rowsFull.push_back(y);
    }
    for (int x = 0; x < 200; ++x) {
      int inColumn = 0;
      for (int y = 0; y < 200; ++y) inColumn += isNew(shown.pixel(x, y));
      if (inColumn == 200) columnsFull.push_back(x);
    }
    copyRect(dst.canvas(), 0, 0, 200, 200, oldPicture, 0, 0);
    if (count != 399 || rowsFull.size() != 1 || columnsFull.size() != 1) {
      ++badFrames;
      return;
    }
    ++rowCopies[rowsFull[0]];
    ++columnCopies[columnsFull[0]];
  });
  UniformRandom random(3);
  RandomLineWipe(dst, src, clock, random, 200, 2);
  EXPECT_EQ(clock.frameCount(), 200u);
  EXPECT_EQ(badFrames, 0);
  EXPECT_EQ(std::count(rowCopies.begin(), rowCopies.end(), 1), 200);
  EXPECT_EQ(std::count(columnCopies.begin(), columnCopies.end(), 1), 200);
}

TEST(RandomBandWipeTest, DownwardBandTearsStripsByAtMostBMinusSAndLingersAboveThePicture) {
  // Preview: b = 75, s = 2, pos = -75, -73, ..., 149; strips of 2 x 75 at pos - r or pos + r.
  int maxShift = 0;
  int upShifts = 0;
  int downShifts = 0;
  int badStrips = 0;
  const EffectRun r =
      run(kRandomBand, 0, {}, 5,
          [&](std::size_t frame, auto, const PixelImage& shown, EffectSurfaces& surfaces) {
            const int pos = -75 + 2 * static_cast<int>(frame);
            for (int x = 0; x < 200; x += 2) {
              int top = -1;
              int bottom = -1;  // one past the last new row
              bool contiguous = true;
              for (int y = 0; y < 150; ++y) {
                const bool fresh = isNew(shown.pixel(x, y));
                if (fresh != isNew(shown.pixel(x + 1, y))) contiguous = false;
                if (!fresh) continue;
                if (top < 0) top = y;
                if (bottom >= 0 && bottom != y) contiguous = false;
                bottom = y + 1;
              }
              if (top < 0) continue;
              // Where the strip starts: seen directly unless its top is cut off by the picture.
              const int start = top > 0 ? top : bottom - 75;
              const bool whole = top == 0 || bottom == 150 || bottom - top == 75;
              const int shift = start - pos;
              if (!contiguous || !whole || std::abs(shift) > 73) {
                ++badStrips;
                continue;
              }
              maxShift = std::max(maxShift, std::abs(shift));
              upShifts += shift < 0;
              downShifts += shift > 0;
            }
            forgetFrame(surfaces);
          });
  EXPECT_EQ(badStrips, 0);
  // Random shifts over thousands of strips spread over the whole range in both directions.
  EXPECT_GE(maxShift, 60);
  EXPECT_GT(upShifts, 100);
  EXPECT_GT(downShifts, 100);
  ASSERT_EQ(r.waits.size(), 113u);
  for (std::size_t f = 0; f < r.waits.size(); ++f) {
    const int pos = -75 + 2 * static_cast<int>(f);
    EXPECT_EQ(r.waits[f], pos < 0 ? 1500 : 500) << "pos " << pos;
  }
}

struct SparkleCase {
  int variant;
  bool rows;
  bool forwards;  // the front moves right or down
};

// Whether the whole line `index` (a column, or a row for the row variants) shows the new picture.
bool lineComplete(const PixelImage& frame, bool rows, int index) {
  const int length = rows ? 200 : 150;
  for (int t = 0; t < length; ++t) {
    if (!isNew(rows ? frame.pixel(t, index) : frame.pixel(index, t))) return false;
  }
  return true;
}

TEST(SparkleWipeTest, EachLineIsCompletedEightyStepsBehindTheFront) {
  // 28 frames per step. Forwards, line c is completed at the end of step c + 80 and first seen
  // complete in the first frame of step c + 81; backwards the front starts at 200, so line c is
  // completed at the end of step 280 - c.
  const SparkleCase cases[] = {
      {0, false, true}, {1, true, true}, {2, false, false}, {3, true, false}};
  for (const SparkleCase& sc : cases) {
    SCOPED_TRACE("variant " + std::to_string(sc.variant));
    const int lines = sc.rows ? 150 : 200;
    auto seenCompleteAt = [&](int c) -> std::size_t {
      return 28u * static_cast<std::size_t>(sc.forwards ? c + 81 : 281 - c);
    };
    int lateLines = 0;
    int earlyLines = 0;
    int checked = 0;
    const EffectRun r = run(kSparkle, sc.variant, {}, 11 + sc.variant,
                            [&](std::size_t frame, auto, const PixelImage& shown, auto&) {
                              for (int c = 0; c < lines; ++c) {
                                if (frame == seenCompleteAt(c)) {
                                  ++checked;
                                  lateLines += !lineComplete(shown, sc.rows, c);
                                }
                                if (frame + 28 == seenCompleteAt(c))
                                  earlyLines += lineComplete(shown, sc.rows, c);
                              }
                            });
    EXPECT_EQ(r.waits.size(), 281u * 28u) << "the routine ends after its 281st step";
    // Backwards, line 0 is completed after the last frame, by the last copy of the routine.
    EXPECT_EQ(checked, sc.forwards ? lines : lines - 1);
    EXPECT_EQ(lateLines, 0);
    // A step earlier most lines still have gaps (a few may be filled by chance).
    EXPECT_LT(earlyLines, lines / 2);
  }
}

TEST(SparkleWipeTest, TheFrontColumnGetsFiftySixDistinctRowsAndNothingLiesAheadOfIt) {
  // At the end of step k the front column k holds only its own 56 distinct random rows of 200,
  // of which 150 lie in the picture: 42 on average.
  int maxFront = 0;
  int frontSum = 0;
  int aheadNew = 0;
  run(kSparkle, 0, {}, 13, [&](std::size_t frame, auto, const PixelImage& shown, auto&) {
    if (frame % 28 != 27 || frame / 28 >= 200) return;
    const int k = static_cast<int>(frame / 28);
    int front = 0;
    for (int y = 0; y < 150; ++y) front += isNew(shown.pixel(k, y));
    maxFront = std::max(maxFront, front);
    frontSum += front;
    for (int x = k + 1; x < 200; ++x) {
      for (int y = 0; y < 150; ++y) aheadNew += isNew(shown.pixel(x, y));
    }
  });
  EXPECT_LE(maxFront, 56);
  const double meanFront = frontSum / 200.0;
  EXPECT_GT(meanFront, 39.0);
  EXPECT_LT(meanFront, 45.0);
  EXPECT_EQ(aheadNew, 0);
}

TEST(SparkleWipeTest, TwoSuccessivePreviewsShowDifferentSparklePatterns) {
  // The generator's clock stands still, so only fresh permutations can make the runs differ.
  UniformRandom random(42, [] { return std::uint64_t{1000}; });
  auto middleFrame = [&] {
    Surface dst("shownSurface", 200, 150);
    Surface src("incomingSurface", 200, 150);
    copyRect(dst.canvas(), 0, 0, 200, 150, kOld, 0, 0);
    copyRect(src.canvas(), 0, 0, 200, 150, kNew, 0, 0);
    PixelImage kept;
    RecordingFrameClock clock;
    clock.setOnWait([&](std::int32_t) {
      if (clock.frameCount() == 28 * 120) kept = dst.canvas();
    });
    SparkleWipe(dst, src, clock, random, 200, 0);
    return kept;
  };
  const PixelImage first = middleFrame();
  const PixelImage second = middleFrame();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
}

}  // namespace
