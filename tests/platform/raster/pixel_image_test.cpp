/*
 * Tests PixelImage's free raster operations: colour and pixel conversion, clipped and overlapping
 * copies, nearest-pixel stretching with mirroring, per-channel blending, line drawing, resizing
 * and filling. Most tests use gradient pictures whose red and green channels hold each pixel's own
 * column and row, so xOf and yOf read back which source pixel landed at a destination. Blending is
 * checked at every opacity against rounded floating and integer formulas. Wide lines are compared
 * with stampedLine, the pen stamped along the line.
 */
#include "platform/raster/pixel_image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/stamped_line.h"

namespace {

// An image whose every pixel is distinct: red = x, green = y.
PixelImage gradient(int width, int height) {
  // Every pixel is set below, so the starting contents do not matter.
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y) {
    // Blue is held constant, so only red and green carry position; a coordinate reads back
    // correctly only while it fits in one channel, which all sizes used here do.
    for (int x = 0; x < width; ++x) image.setPixel(x, y, pixelOf(colourOf(x, y, 7)));
  }
  return image;
}

// Both readers go through the colour layout, so they check pixelOf and colourOfPixel as well as
// the pixel positions.
int xOf(Pixel p) {
  return redOf(colourOfPixel(p));
}
int yOf(Pixel p) {
  return greenOf(colourOfPixel(p));
}

TEST(PixelImageTest, ColourAndPixelLayoutsConvertBothWays) {
  // A colour keeps red in its low byte while a pixel keeps it in bits 16..23 under an opaque top
  // byte, so conversion swaps red and blue and adds alpha; the round trip drops the alpha again.
  EXPECT_EQ(pixelOf(0x0000FF), 0xFFFF0000u);  // red is the low byte of a colour
  EXPECT_EQ(pixelOf(kBlue), 0xFF0000FFu);
  EXPECT_EQ(colourOfPixel(pixelOf(0x123456)), 0x123456);
}

TEST(PixelImageTest, CopyClipsToBothImages) {
  const PixelImage src = gradient(10, 8);
  PixelImage dst(6, 5, pixelOf(kWhite));
  // Destination x = -2 is clipped to 0, two columns in, so destination (0, 3) reads source (6, 1);
  // destination columns 4 and 5 would read source columns 10 and 11, past the 10-wide source, so
  // they stay white.
  copyRect(dst, -2, 3, 10, 10, src, 4, 1);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      const Pixel p = dst.pixel(x, y);
      if (y < 3) {
        EXPECT_EQ(p, pixelOf(kWhite));
        continue;
      }
      // Destination (x, y) came from source (x + 2 + 4, y - 3 + 1) when that is inside.
      const int sx = x + 6;
      const int sy = y - 2;
      if (sx < 10) {
        EXPECT_EQ(xOf(p), sx) << x << "," << y;
        EXPECT_EQ(yOf(p), sy) << x << "," << y;
      } else {
        EXPECT_EQ(p, pixelOf(kWhite)) << x << "," << y;
      }
    }
  }
  // Saved so the two calls below can be shown to change nothing.
  PixelImage untouched = dst;
  copyRect(dst, 0, 0, 3, 3, src, 20, 20);  // source entirely outside
  copyRect(dst, 0, 0, 0, 3, src, 0, 0);    // empty rectangle
  EXPECT_EQ(dst, untouched);
}

TEST(PixelImageTest, CopyWithinOneImageHandlesOverlap) {
  PixelImage image = gradient(5, 5);
  const PixelImage before = image;
  // Source and destination are the same image and overlap by four rows; matching the saved copy
  // shows every row was read before being overwritten, where a plain top-down copy would smear row
  // 0 downwards.
  copyRect(image, 0, 1, 5, 4, image, 0, 0);  // shift everything down one row
  for (int y = 1; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(image.pixel(x, y), before.pixel(x, y - 1));
  }
}

TEST(PixelImageTest, StretchScalesWithNearestPixels) {
  const PixelImage src = gradient(4, 2);
  PixelImage dst(8, 4);
  // Doubling both ways: destination x maps to source x / 2, so each source pixel becomes a 2 x 2
  // block.
  stretchRect(dst, 0, 0, 8, 4, src, 0, 0, 4, 2);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(xOf(dst.pixel(x, y)), x / 2);
      EXPECT_EQ(yOf(dst.pixel(x, y)), y / 2);
    }
  }
  PixelImage small(2, 1);
  // Halving samples pixel centres rather than left edges: destination column 1 covers source
  // columns 2..3 and takes 3, where left-edge sampling would take 2.
  stretchRect(small, 0, 0, 2, 1, src, 0, 0, 4, 2);
  EXPECT_EQ(xOf(small.pixel(0, 0)), 1);  // the centre of the first half, 0..1, samples 1
  EXPECT_EQ(xOf(small.pixel(1, 0)), 3);
}

TEST(PixelImageTest, NegativeExtentsMirrorAboutTheOrigin) {
  const PixelImage src = gradient(10, 6);
  // Upside down with the source origin on the last row: an exact flip.
  PixelImage flipped(10, 6);
  // A height of -6 from row 5 spans source rows 5 down to 0, so destination row y takes source row
  // 5 - y.
  stretchRect(flipped, 0, 0, 10, 6, src, 0, 5, 10, -6);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(yOf(flipped.pixel(3, y)), 5 - y);
  // A negative destination width draws leftwards from its origin, mirrored.
  PixelImage dst(10, 6, pixelOf(kWhite));
  // A width of -3 from column 6 covers destination columns 6, 5 and 4, which receive source
  // columns 6, 7 and 8 in that order; columns 3 and 7 lie outside and stay white.
  stretchRect(dst, 6, 0, -3, 6, src, 6, 0, 3, 6);
  EXPECT_EQ(xOf(dst.pixel(6, 0)), 6);
  EXPECT_EQ(xOf(dst.pixel(5, 0)), 7);
  EXPECT_EQ(xOf(dst.pixel(4, 0)), 8);
  EXPECT_EQ(dst.pixel(3, 0), pixelOf(kWhite));
  EXPECT_EQ(dst.pixel(7, 0), pixelOf(kWhite));
  // Both negative: no mirror.
  PixelImage same(10, 6);
  // Both rectangles start at the far corner (9, 5) and run back over the whole image, so the two
  // reversals cancel.
  stretchRect(same, 9, 5, -10, -6, src, 9, 5, -10, -6);
  EXPECT_EQ(same, src);
}

TEST(PixelImageTest, BlendRoundsEachChannelAndAccumulates) {
  PixelImage dst(1, 1, pixelOf(colourOf(0, 100, 255)));
  const PixelImage src(1, 1, pixelOf(colourOf(255, 0, 0)));
  // Opacity 0 leaves the destination exactly as it was.
  blendRect(dst, 0, 0, 1, 1, src, 0, 0, 0);
  EXPECT_EQ(colourOfPixel(dst.pixel(0, 0)), colourOf(0, 100, 255));
  blendRect(dst, 0, 0, 1, 1, src, 0, 0, 100);
  // red 255 * 100 / 255 = 100; green 100 * 155 / 255 = 60.78 -> 61; blue 155
  EXPECT_EQ(colourOfPixel(dst.pixel(0, 0)), colourOf(100, 61, 155));
  // Under the rounded formula red goes 100 to 136 to 171 to 201, still short of 255, so repeated
  // partial blends build on each other without reaching the source.
  for (int alpha : {60, 75, 90}) blendRect(dst, 0, 0, 1, 1, src, 0, 0, alpha);
  EXPECT_NE(colourOfPixel(dst.pixel(0, 0)), colourOf(255, 0, 0));
  // Opacity 255 replaces the destination outright, whatever it held.
  blendRect(dst, 0, 0, 1, 1, src, 0, 0, 255);
  EXPECT_EQ(colourOfPixel(dst.pixel(0, 0)), colourOf(255, 0, 0));
}

TEST(PixelImageTest, BlendEqualsTheRoundedFormulaForEveryPairOfChannelsAndEveryOpacity) {
  // Red and green run through every (source, destination) pair; blue through a mix of them.
  PixelImage src(256, 256);
  PixelImage start(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      // Red and green are swapped between the two images, so each pixel gives a different (source,
      // destination) pair and all 65536 pairs occur at each opacity.
      src.setPixel(x, y, pixelOf(colourOf(x, y, (x * 7 + y) & 0xFF)));
      start.setPixel(x, y, pixelOf(colourOf(y, x, 255 - x)));
    }
  }
  auto expected = [](int s, int d, int alpha) {
    // The weighted mean in floating point, rounded half up.
    return static_cast<int>(std::floor((s * alpha + d * (255.0 - alpha)) / 255.0 + 0.5));
  };
  for (int alpha = 0; alpha <= 255; ++alpha) {
    PixelImage dst = start;
    blendRect(dst, 0, 0, 256, 256, src, 0, 0, alpha);
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const Colour s = colourOfPixel(src.pixel(x, y));
        const Colour d = colourOfPixel(start.pixel(x, y));
        const Pixel want = pixelOf(colourOf(expected(redOf(s), redOf(d), alpha),
                                            expected(greenOf(s), greenOf(d), alpha),
                                            expected(blueOf(s), blueOf(d), alpha)));
        // ASSERT stops at the first mismatch, so a wrong formula does not report some 16 million
        // failures.
        ASSERT_EQ(dst.pixel(x, y), want) << "alpha " << alpha << " at " << x << "," << y;
      }
    }
  }
}

TEST(PixelImageTest, BlendIsExactForEveryPairOfChannelValuesAtEveryOpacity) {
  // Source and destination channels take every pair of values 0..255 across the picture.
  PixelImage src(256, 256);
  PixelImage before(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      src.setPixel(x, y, pixelOf(colourOf(x, y, 255 - x)));
      before.setPixel(x, y, pixelOf(colourOf(y, x, (x + y) & 0xFF)));
    }
  }
  auto blended = [](int s, int d, int alpha) {
    // Adding 127 before dividing by 255 rounds to nearest; an exact half cannot occur because the
    // numerator is an integer.
    return (s * alpha + d * (255 - alpha) + 127) / 255;
  };
  for (int alpha = 0; alpha <= 255; ++alpha) {
    // Rows of every length modulo 4, so the pixels blended one at a time are covered too.
    const int left = alpha % 3;
    const int width = 256 - left - alpha % 2;
    PixelImage dst = before;
    blendRect(dst, left, 0, width, 256, src, left, 0, alpha);
    int wrong = 0;
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const Colour s = colourOfPixel(src.pixel(x, y));
        const Colour d = colourOfPixel(before.pixel(x, y));
        const Colour expected =
            colourOf(blended(redOf(s), redOf(d), alpha), blended(greenOf(s), greenOf(d), alpha),
                     blended(blueOf(s), blueOf(d), alpha));
        const bool inside = x >= left && x < left + width;
        // Pixels outside the blended columns must keep their starting value, which catches writes
        // past either end of a row.
        wrong += dst.pixel(x, y) != (inside ? pixelOf(expected) : before.pixel(x, y));
      }
    }
    // Counting mismatches and asserting once per opacity keeps a failure to one line.
    ASSERT_EQ(wrong, 0) << "opacity " << alpha;
  }
}

TEST(PixelImageTest, ThinLinesLeaveOutTheirEndAndWideLinesDoNot) {
  PixelImage thin(10, 10, pixelOf(kBlack));
  // The width-1 line from (1, 1) to (5, 1) sets columns 1 to 4 and leaves its end point at column
  // 5 unset.
  drawLine(thin, 1, 1, 5, 1, 1, pixelOf(kWhite));
  for (int x = 1; x < 5; ++x) EXPECT_EQ(thin.pixel(x, 1), pixelOf(kWhite)) << x;
  EXPECT_EQ(thin.pixel(5, 1), pixelOf(kBlack));

  PixelImage wide(20, 20, pixelOf(kBlack));
  // Unlike the thin line, the width-4 line reaches its end point, covering columns 5 to 15
  // inclusive.
  drawLine(wide, 5, 10, 15, 10, 4, pixelOf(kWhite));
  for (int x = 5; x <= 15; ++x) {
    int covered = 0;
    for (int y = 0; y < 20; ++y) covered += wide.pixel(x, y) == pixelOf(kWhite);
    EXPECT_EQ(covered, 4) << "a width-4 line covers four rows at x = " << x;
  }

  // A line reaching far beyond two corners draws just its part inside: the pen stamped along
  // the diagonal, and nothing off it.
  PixelImage clipped(20, 20, pixelOf(kBlack));
  // Both ends are far outside the picture, so this checks that clipping keeps exactly the pixels
  // stamping would give.
  drawLine(clipped, -50, -50, 100, 100, 4, pixelOf(kWhite));
  PixelImage stamped(20, 20, pixelOf(kBlack));
  stampedLine(stamped, -50, -50, 100, 100, 4, pixelOf(kWhite));
  EXPECT_EQ(clipped, stamped);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(clipped.pixel(k, k), pixelOf(kWhite)) << k;
  // The off-diagonal corners lie far beyond a width-4 pen's reach.
  EXPECT_EQ(clipped.pixel(19, 0), pixelOf(kBlack));
  EXPECT_EQ(clipped.pixel(0, 19), pixelOf(kBlack));
}

TEST(PixelImageTest, ResizeKeepsTheTopLeftAndFillsTheRest) {
  PixelImage image = gradient(3, 3);
  // Widening to 4 and cutting the height to 2 keeps the overlapping 3 x 2 top-left block and fills
  // the new column with white.
  image.resize(4, 2, pixelOf(kWhite));
  EXPECT_EQ(xOf(image.pixel(2, 1)), 2);
  EXPECT_EQ(image.pixel(3, 0), pixelOf(kWhite));
  // A 7 x 6 rectangle from (-5, -5) ends before column 2 and row 1, so after clipping it covers
  // only (0..1, 0).
  image.fillRect(-5, -5, 7, 6, pixelOf(kBlue));
  EXPECT_EQ(image.pixel(1, 0), pixelOf(kBlue));
  EXPECT_EQ(xOf(image.pixel(2, 0)), 2);  // outside the filled rectangle
}

}  // namespace
