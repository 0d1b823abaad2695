// The skin description file and the About window's gradient.

#include "formats/skin_colors.h"

#include <gtest/gtest.h>

#include "tests/support/temp_root.h"

namespace {

// Fifteen fields: the section line is skipped and the other fourteen are taken by position, so the
// key names play no part.
constexpr const char* kFull =
    "[sample]\r\n"
    "Back=100\r\nLink=2\r\nHover=3\r\nText=4\r\nBoxBack=5\r\nBoxText=6\r\n"
    "Dark=7\r\nLight=8\r\nSeparator=9\r\nUnused=10\r\nFirst=11\r\nSecond=12\r\n"
    "LetterA=A\r\nLetterB=B\r\n";

TEST(SkinColorsTest, FifteenKeyValueLinesFillEveryValue) {
  SkinColors colors;
  readSkinColors(kFull, colors);
  EXPECT_EQ(colors.background, 100);
  EXPECT_EQ(colors.linkColour, 2);
  EXPECT_EQ(colors.linkHoverColour, 3);
  EXPECT_EQ(colors.textColour, 4);
  EXPECT_EQ(colors.boxBackColour, 5);
  EXPECT_EQ(colors.boxTextColour, 6);
  EXPECT_EQ(colors.borderDark, 7);
  EXPECT_EQ(colors.borderLight, 8);
  EXPECT_EQ(colors.separatorColour, 9);
  EXPECT_EQ(colors.gradientFirst, 11);
  EXPECT_EQ(colors.gradientSecond, 12);
  EXPECT_EQ(colors.gradientLetterA, "A");
  EXPECT_EQ(colors.gradientLetterB, "B");
}

TEST(SkinColorsTest, FieldsSplitAtLineBreaksAndCommasWithQuotesKeepingCommas) {
  // Blanks after a comma are dropped, and a quoted field keeps its comma while losing what follows
  // the closing quote up to the next break. \r\n is one break, but \r\n\r\n leaves an empty field,
  // and the second argument caps the number of fields.
  const std::vector<std::string> fields =
      descriptionFields("a=1,  b=2\n\"c=3,4\" ignored,d\re\r\n\r\nf", 20);
  EXPECT_EQ(fields, (std::vector<std::string>{"a=1", "b=2", "c=3,4", "d", "e", "", "f"}));
  EXPECT_EQ(descriptionFields("x,y,z", 2), (std::vector<std::string>{"x", "y"}));
}

TEST(SkinColorsTest, ALineWithoutEqualsIsItsOwnValue) {
  SkinColors colors;
  readSkinColors("header\n16711680\n255\n", colors);
  EXPECT_EQ(colors.background, 16711680);
  EXPECT_EQ(colors.linkColour, 255);
}

TEST(SkinColorsTest, WhatTheFileLacksOrCannotConvertKeepsItsValue) {
  SkinColors colors;
  readSkinColors(kFull, colors);
  // Too few fields, a value that is not a number, and an extra field after the fifteenth.
  readSkinColors("h\nBack=200\nLink=blue\n", colors);
  EXPECT_EQ(colors.background, 200);
  EXPECT_EQ(colors.linkColour, 2);
  EXPECT_EQ(colors.textColour, 4);
  EXPECT_EQ(colors.gradientLetterB, "B");
  // A sixteenth field is ignored, and the full text sets background back to 100.
  readSkinColors(std::string(kFull) + "Extra=99\n", colors);
  EXPECT_EQ(colors.background, 100);
}

TEST(SkinColorsTest, AMissingFileChangesNothing) {
  TempRoot root;
  SkinColors colors;
  readSkinColors(kFull, colors);
  EXPECT_FALSE(readSkinColorsFile(root.file("none.ini"), colors));
  EXPECT_EQ(colors.background, 100);
  writeFile(root.file("skin.ini"), "h\nBack=7\n");
  EXPECT_TRUE(readSkinColorsFile(root.file("skin.ini"), colors));
  EXPECT_EQ(colors.background, 7);
  EXPECT_EQ(skinColorsPath("/p/Skin/pink.skn"), "/p/Skin/pink.ini");
}

TEST(SkinColorsTest, TheGradientRunsOneChannelFrom254To160) {
  struct Case {
    const char* a;
    const char* b;
    Colour first;
    Colour last;
  };
  // Fixed channels 11 and 12: the running channel goes 254 (band 1, 254.5 rounded to even)
  // down to 160 (band 64).
  const Case cases[] = {
      {"A", "B", colourOf(11, 12, 254), colourOf(11, 12, 160)},
      {"A", "C", colourOf(11, 254, 12), colourOf(11, 160, 12)},
      {"B", "C", colourOf(254, 11, 12), colourOf(160, 11, 12)},
      {"X", "Y", kBlack, kBlack},
      {"A", "A", kBlack, kBlack},
  };
  // A and B put gradientFirst and gradientSecond in the first and second channels of colourOf, C
  // in the third, and the unnamed channel runs; letters outside A to C, or one letter twice, give
  // black bands.
  for (const Case& c : cases) {
    SkinColors colors;
    colors.gradientFirst = 11;
    colors.gradientSecond = 12;
    colors.gradientLetterA = c.a;
    colors.gradientLetterB = c.b;
    const auto bands = aboutGradient(colors);
    EXPECT_EQ(bands[0], c.first) << c.a << c.b;
    EXPECT_EQ(bands[63], c.last) << c.a << c.b;
  }
  // blueOf reads the third channel, the one that runs when the letters are A and B.
  SkinColors colors;
  colors.gradientLetterA = "A";
  colors.gradientLetterB = "B";
  // Band 3: 256 - 4.5 = 251.5, rounded to even 252; band 2: 253.
  EXPECT_EQ(blueOf(aboutGradient(colors)[1]), 253);
  EXPECT_EQ(blueOf(aboutGradient(colors)[2]), 252);
}

}  // namespace
