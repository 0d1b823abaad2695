#include "platform/raster/text_painter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The bounding box of every pixel that differs from `background`.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box inkBox(const PixelImage& image, Pixel background) {
  Box box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == background) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

TEST(TextPainterTest, TahomaMeasuresAsTahomaDoes) {
  if (!std::filesystem::exists("/usr/share/wine/fonts/tahoma.ttf")) GTEST_SKIP() << "no Tahoma";
  EXPECT_TRUE(registerProductFonts());
  FontSpec font{"Tahoma", 8.25, false};  // 11 pixels
  EXPECT_EQ(measureText(font, "The quick brown fox").width, 99);
  // The cell is the face's Windows ascent and descent: 2049 and 423 of 2048 units.
  EXPECT_EQ(measureText(font, "x").height, 11 + 2);
  EXPECT_EQ(measureText(FontSpec{"Tahoma", 10.5, true}, "x").height, 14 + 3);
  font.bold = true;
  EXPECT_GT(measureText(font, "The quick brown fox").width, 99);
}

TEST(TextPainterTest, PointsConvertToPixelsAt96PerInch) {
  EXPECT_DOUBLE_EQ((FontSpec{"Tahoma", 10.5, true}).pixelSize(), 14.0);
  EXPECT_DOUBLE_EQ((FontSpec{"Tahoma", 24, false}).pixelSize(), 32.0);
}

TEST(TextPainterTest, CharacterExtraAddsAfterEveryCharacter) {
  const FontSpec font{"Tahoma", 18, true};
  const TextExtent plain = measureText(font, "Nimbo");
  EXPECT_EQ(measureText(font, "Nimbo", 3).width, plain.width + 15);
  EXPECT_EQ(measureText(font, "Nimbo", -2).width, plain.width - 10);
  EXPECT_EQ(measureText(font, "").width, 0);
  EXPECT_GT(plain.height, 20);
}

TEST(TextPainterTest, DrawsInsideTheMeasuredCellInTheGivenColour) {
  PixelImage image(200, 60, pixelOf(kBlack));
  const FontSpec font{"Tahoma", 18, true};
  drawText(image, 10, 5, "Hello", font, 0x00FFFF);
  const TextExtent extent = measureText(font, "Hello");
  const Box box = inkBox(image, pixelOf(kBlack));
  ASSERT_GE(box.right, 0) << "nothing was drawn";
  EXPECT_GE(box.left, 10);
  EXPECT_LE(box.right, 10 + extent.width);
  EXPECT_GE(box.top, 5);
  EXPECT_LE(box.bottom, 5 + extent.height);
  bool solid = false;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) solid = solid || image.pixel(x, y) == pixelOf(0x00FFFF);
  }
  EXPECT_TRUE(solid) << "bold strokes have fully coloured pixels";
}

TEST(TextPainterTest, RectTextIsAlignedAndClipped) {
  const FontSpec font{"Tahoma", 8, false};
  PixelImage image(200, 150, pixelOf(kBlack));
  drawTextInRect(image, {0, 138, 200, 150}, "Right", font, kWhite, HorizontalAlign::Right);
  Box box = inkBox(image, pixelOf(kBlack));
  EXPECT_GE(box.top, 138);
  EXPECT_LE(box.right, 199);
  EXPECT_GT(box.left, 150);

  PixelImage clipped(200, 150, pixelOf(kBlack));
  const std::string wide(80, 'W');
  drawTextInRect(clipped, {0, 69, 200, 81}, wide, font, kWhite, HorizontalAlign::Centre);
  box = inkBox(clipped, pixelOf(kBlack));
  EXPECT_EQ(box.left, 0) << "a caption wider than the preview is cut at both edges";
  EXPECT_EQ(box.right, 199);
  EXPECT_GE(box.top, 69);
  EXPECT_LE(box.bottom, 80);
}

}  // namespace
