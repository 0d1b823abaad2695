// Wide lines are filled row by row in closed form, which must give exactly the pixels of the
// pen stamped at every point of the stepped line. These tests compare the two over every
// line between nearby points, over pens of every kept width and beyond, and over long lines
// that reach far outside the picture.

#include <gtest/gtest.h>

#include <random>

#include "platform/raster/pixel_image.h"
#include "tests/support/stamped_line.h"

namespace {

// A picture whose pixels all differ, so that a stray or missing pixel always shows.
PixelImage background(int width, int height) {
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, 0xFF000000u | static_cast<Pixel>(y * width + x));
  }
  return image;
}

struct Line {
  int x0, y0, x1, y1, width;
};

::testing::AssertionResult sameAsStamped(const PixelImage& start, const Line& l) {
  constexpr Pixel kInk = 0xFFFFFFFFu;
  PixelImage expected = start;
  stampedLine(expected, l.x0, l.y0, l.x1, l.y1, l.width, kInk);
  PixelImage drawn = start;
  drawLine(drawn, l.x0, l.y0, l.x1, l.y1, l.width, kInk);
  if (drawn == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << l.x0 << ", " << l.y0 << ") to (" << l.x1 << ", "
                                       << l.y1 << ") width " << l.width;
}

TEST(PixelImageWideLineTest, EveryLineBetweenNearbyPointsMatchesTheStampedPen) {
  // Ends inside, on and outside every edge of a small picture, in all directions and slopes.
  const PixelImage start = background(10, 8);
  for (int x0 = -4; x0 <= 13; ++x0) {
    for (int y0 = -4; y0 <= 11; ++y0) {
      for (int x1 = -4; x1 <= 13; ++x1) {
        for (int y1 = -4; y1 <= 11; ++y1) ASSERT_TRUE(sameAsStamped(start, {x0, y0, x1, y1, 4}));
      }
    }
  }
}

TEST(PixelImageWideLineTest, PensOfEveryWidthMatchTheStampedPen) {
  const PixelImage start = background(48, 36);
  std::mt19937 generator(12345);
  std::uniform_int_distribution<int> coordinate(-40, 80);
  for (int width = 2; width <= 40; ++width) {
    for (int k = 0; k < 200; ++k) {
      const Line l{coordinate(generator), coordinate(generator), coordinate(generator),
                   coordinate(generator), width};
      ASSERT_TRUE(sameAsStamped(start, l));
    }
  }
}

TEST(PixelImageWideLineTest, LongLinesReachingFarOutsideMatchTheStampedPen) {
  const PixelImage start = background(64, 48);
  std::mt19937 generator(777);
  std::uniform_int_distribution<int> far(-3000, 3000);
  std::uniform_int_distribution<int> near(-10, 70);
  for (const int width : {2, 4, 7}) {
    for (int k = 0; k < 150; ++k) {
      // One end near the picture and one far away, or both far away.
      const bool bothFar = k % 3 == 0;
      const Line l{bothFar ? far(generator) : near(generator),
                   bothFar ? far(generator) : near(generator), far(generator), far(generator),
                   width};
      ASSERT_TRUE(sameAsStamped(start, l));
    }
  }
}

TEST(PixelImageWideLineTest, FourWideLinesOfEveryDirectionMatchTheStampedPen) {
  // Width 4 has its own row-by-row fill: rays from inside a preview-sized picture to far
  // outside it in every direction, and lines on either side of the longest it takes.
  const PixelImage start = background(200, 150);
  std::mt19937 generator(2024);
  std::uniform_int_distribution<int> inside(-4, 204);
  std::uniform_int_distribution<int> around(-300, 500);
  for (int k = 0; k < 1500; ++k) {
    ASSERT_TRUE(sameAsStamped(start, {inside(generator), inside(generator) * 3 / 4,
                                      around(generator), around(generator), 4}));
  }
  for (const int reach : {16383, 16384, 20000}) {
    ASSERT_TRUE(sameAsStamped(start, {100, 75, 100 + reach, 75 + reach / 3, 4}));
    ASSERT_TRUE(sameAsStamped(start, {100, 75, 100 - reach / 5, 75 - reach, 4}));
    ASSERT_TRUE(sameAsStamped(start, {-reach, 70, reach, 80, 4}));
  }
}

}  // namespace
