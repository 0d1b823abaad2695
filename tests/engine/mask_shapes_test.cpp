/*
 * Checks the opacity masks produced by maskSheet, maskStrip and maskThumbnail for masks 1 to 7.
 * The sheet holds one 100 x 75 tile per mask side by side, each the top-left quarter of its mask.
 * The strip is that sheet reduced to 20 x 15 cells of 5 x 5 pixels. A thumbnail mirrors one strip
 * cell into the four quarters of a 40 x 30 tile. The strip is built from the sheet, and a
 * thumbnail from the strip.
 */
#include "engine/mask_shapes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sheet value of mask m at preview pixel (x, y) of the top-left quarter (1-based, as the
// composition reads it).
int sheetAt(const OpacityMap& sheet, int m, int x, int y) {
  // Turns the 1-based mask and pixel into 0-based sheet coordinates: mask 3 at (1, 1) reads
  // at(200, 0).
  return sheet.at(100 * (m - 1) + x - 1, y - 1);
}

TEST(MaskShapesTest, EveryMaskKeepsTheCentralRectangleOpaque) {
  const OpacityMap sheet = maskSheet();
  ASSERT_EQ(sheet.width, 700);
  ASSERT_EQ(sheet.height, 75);
  for (int m = 1; m <= 7; ++m) {
    for (int y = 45; y <= 75; ++y) {
      // This is the corner of each quarter that lies nearest the mask's centre lines, x 54 to 100
      // and y 45 to 75.
      for (int x = 54; x <= 100; ++x) ASSERT_EQ(sheetAt(sheet, m, x, y), 255) << m << " " << x;
    }
  }
}

// The composition scans each column from the border to the centre line and stops at the first
// opaque pixel; it scans rows the same way. Opacity must therefore never fall towards the centre.
TEST(MaskShapesTest, OpacityNeverFallsTowardsTheCentre) {
  const OpacityMap sheet = maskSheet();
  for (int m = 1; m <= 7; ++m) {
    for (int x = 1; x <= 100; ++x) {
      // Starting at 2 compares each pixel with the one above it. The second loop compares each
      // pixel with the one to its left, so values may only rise or stay as a scan moves inwards.
      for (int y = 2; y <= 75; ++y) {
        ASSERT_GE(sheetAt(sheet, m, x, y), sheetAt(sheet, m, x, y - 1))
            << m << " " << x << " " << y;
      }
    }
    for (int y = 1; y <= 75; ++y) {
      for (int x = 2; x <= 100; ++x) {
        ASSERT_GE(sheetAt(sheet, m, x, y), sheetAt(sheet, m, x - 1, y))
            << m << " " << x << " " << y;
      }
    }
  }
}

TEST(MaskShapesTest, ShapesDifferWhereTheirDescriptionsSay) {
  const OpacityMap sheet = maskSheet();
  struct Case {
    int mask, x, y;
    int min, max;
    const char* what;
  };
  const Case cases[] = {
      {1, 1, 40, 2, 60, "narrow rectangle edge is soft at the border"},
      {1, 12, 40, 255, 255, "narrow rectangle edge is opaque 12 pixels in"},
      {2, 12, 40, 100, 160, "wide rectangle edge is still soft 12 pixels in"},
      {2, 26, 40, 255, 255, "wide rectangle edge is opaque 26 pixels in"},
      {3, 1, 1, 90, 130, "third rectangle is partly opaque at the very border"},
      {4, 1, 1, 0, 1, "ellipse corner is background"},
      {4, 100, 3, 30, 255, "ellipse reaches the top border midpoint"},
      {5, 1, 1, 0, 1, "small ellipse corner is background"},
      {5, 100, 1, 0, 1, "small ellipse leaves the top midpoint as background"},
      {5, 1, 75, 0, 1, "small ellipse leaves the left midpoint as background"},
      {6, 1, 1, 0, 1, "wide ellipse corner is background"},
      {6, 100, 1, 10, 80, "wide ellipse reaches the top midpoint faintly"},
      {7, 1, 1, 0, 1, "diamond corner is background"},
      {7, 60, 10, 0, 1, "diamond leaves the top-left triangle as background"},
      {7, 18, 75, 255, 255, "diamond is opaque on the middle row from x = 18"},
      {7, 50, 45, 255, 255, "diamond is opaque at (50, 45), where its second extra row starts"},
  };
  // Both bounds are inclusive, so a case with min and max 255 demands exactly opaque.
  for (const Case& c : cases) {
    const int value = sheetAt(sheet, c.mask, c.x, c.y);
    EXPECT_GE(value, c.min) << c.what;
    EXPECT_LE(value, c.max) << c.what;
  }
}

TEST(MaskShapesTest, StripCellsAreTheTilesAtAFifthOfTheirSize) {
  const OpacityMap sheet = maskSheet();
  const OpacityMap strip = maskStrip();
  ASSERT_EQ(strip.width, 140);
  ASSERT_EQ(strip.height, 15);
  for (int m = 1; m <= 7; ++m) {
    for (int j = 0; j < 15; ++j) {
      for (int i = 0; i < 20; ++i) {
        int sum = 0;
        for (int dy = 0; dy < 5; ++dy) {
          for (int dx = 0; dx < 5; ++dx) sum += sheet.at(100 * (m - 1) + 5 * i + dx, 5 * j + dy);
        }
        // The strip value times 25 is compared with the sum of its 5 x 5 block, so a cell may
        // differ from the block's average by at most 2. A block summing to 6375 averages 255 and
        // allows 253 to 255.
        EXPECT_LE(std::abs(strip.at(20 * (m - 1) + i, j) * 25 - sum), 25 * 2)
            << m << " " << i << " " << j;
      }
    }
  }
}

TEST(MaskShapesTest, ThumbnailMirrorsTheStripCellIntoFourQuarters) {
  const OpacityMap strip = maskStrip();
  for (int b = 1; b <= 7; ++b) {
    const OpacityMap tile = maskThumbnail(strip, b);
    ASSERT_EQ(tile.width, 40);
    ASSERT_EQ(tile.height, 30);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(tile.at(x, 0), 0) << "row 0 stays black";
    for (int y = 0; y < 30; ++y) EXPECT_EQ(tile.at(0, y), 0) << "column 0 stays black";
    for (int i = 1; i <= 20; ++i) {
      for (int j = 1; j <= 15; ++j) {
        // Tile columns 19 and 20 both take strip column 18. Each cell is written at (i, j) and
        // mirrored at (40 - i, 30 - j), so i = 1, j = 1 fills both (1, 1) and (39, 29).
        const int column = i == 20 ? 18 : i - 1;
        const int expected = strip.at(20 * (b - 1) + column, j - 1);
        EXPECT_EQ(tile.at(i, j), expected);
        EXPECT_EQ(tile.at(40 - i, 30 - j), expected);
      }
    }
    // (19, 15) comes from i = 19, j = 15, and (21, 15) is that same cell's mirror, so the two are
    // equal.
    EXPECT_EQ(tile.at(19, 29 - 14), tile.at(21, 29 - 14));  // mirrored across the middle
  }
}

}  // namespace
