#include "editor/logic/seven_segment_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Colour kGreenLcd = 0x00FF00;

struct Lcd {
  Surface box{"clockDisplay", 100, 34, kBlack};
  SevenSegmentClock lcd;
  Lcd() {
    lcd.NewLCD(box);
    lcd.BackColor(kBlack);
    lcd.ForeColor(kGreenLcd);
  }
  bool lit(int x, int y) const { return box.screen().pixel(x, y) == pixelOf(kGreenLcd); }
};

// One pixel in the middle of each segment's centre line, for a cell at (left, 1) of width 12
// and height 22.
struct Probe {
  char segment;
  int dx;
  int y;
};
constexpr Probe kProbes[] = {{'a', 6, 2},  {'b', 10, 7}, {'c', 10, 17}, {'d', 6, 22},
                             {'e', 1, 17}, {'f', 1, 7},  {'g', 6, 12}};

TEST(McLcdTest, CellsAreSizedFromTheBoxHeight) {
  Lcd l;
  EXPECT_EQ(l.lcd.cellHeight(), 22);
  EXPECT_EQ(l.lcd.cellWidth(), 12);
}

TEST(McLcdTest, EachDigitLightsItsSegments) {
  const std::string segments[] = {"abcdef", "bc",     "abged", "abgcd",   "bcgf",
                                  "afgcd",  "afgcde", "abc",   "abcdefg", "abcdfg"};
  for (int digit = 0; digit <= 9; ++digit) {
    Lcd l;
    l.lcd.Caption(std::to_string(digit));
    for (const Probe& probe : kProbes) {
      EXPECT_EQ(l.lit(1 + probe.dx, probe.y),
                segments[digit].find(probe.segment) != std::string::npos)
          << "digit " << digit << " segment " << probe.segment;
    }
  }
}

TEST(McLcdTest, TimeTakesItsCellsAndTheColonItsBoxes) {
  Lcd l;
  l.lcd.Caption("88:88");
  for (const int left : {1, 16, 43, 58}) {
    for (const Probe& probe : kProbes) {
      EXPECT_TRUE(l.lit(left + probe.dx, probe.y)) << left << " " << probe.segment;
    }
    // Segment a runs from one pixel inside the cell to its last column, tapered below.
    EXPECT_FALSE(l.lit(left, 1));
    EXPECT_TRUE(l.lit(left + 1, 1));
    EXPECT_TRUE(l.lit(left + 11, 1));
    EXPECT_FALSE(l.lit(left + 12, 1));
    EXPECT_FALSE(l.lit(left + 2, 3));
  }
  // The colon's cell starts at 31: boxes from (33, 6) to (37, 9) and from (33, 16) to (37, 19).
  for (int y = 0; y < 34; ++y) {
    for (int x = 29; x <= 42; ++x) {
      const bool inBox = x >= 33 && x <= 37 && ((y >= 6 && y <= 9) || (y >= 16 && y <= 19));
      EXPECT_EQ(l.lit(x, y), inBox) << x << "," << y;
    }
  }
  for (int y = 0; y < 34; ++y) EXPECT_FALSE(l.lit(70, y)) << "nothing right of the last cell";

  l.lcd.Caption("11:11");
  EXPECT_FALSE(l.lit(1 + 6, 2)) << "a new caption clears the old one";
  EXPECT_TRUE(l.lit(1 + 10, 7));
}

}  // namespace
