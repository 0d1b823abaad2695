/*
 * Tests text measurement and drawing against Qt rendering the same font directly. The reference
 * helper paints straight into a PixelImage's buffer through a QImage view. It converts points to
 * pixels at 96 per inch and puts the baseline one Tahoma cell ascent below the given top, and
 * drawText and drawTextLayers must match it pixel for pixel. Tests that need the Tahoma file skip
 * when it is absent. Others check measured extents, character spacing, explicit cell sizes,
 * alignment and clipping.
 */
#include "platform/raster/text_painter.h"
#include "tests/support/required_tool.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

// The bounding box of every pixel that differs from `background`.
struct Box {
  // The box starts inverted so that any ink pixel shrinks it; right stays -1 when nothing was
  // drawn, which callers test.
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

bool haveTahoma() {
  // The && skips registering the fonts when the file is missing; the font counts as present only
  // if registration also succeeds.
  return toolPresent(
      std::filesystem::exists("/usr/share/wine/fonts/tahoma.ttf") && registerProductFonts(),
      "Tahoma", "fonts-wine");
}

// Text drawn straight with Qt, as an independent reference: Tahoma's cell ascent is 2049 of
// 2048 font units, and every copy is clipped to its rectangle when one is given.
struct ReferenceCopy {
  int x, y;
  Colour colour;
  std::optional<QRect> clip;
};
PixelImage reference(int width, int height, Pixel background, const TextFont& spec, int extra,
                     const char* text, const std::vector<ReferenceCopy>& copies) {
  PixelImage image(width, height, background);
  // The view paints into the image's own pixels, 4 bytes per pixel per row, so this relies on
  // Pixel sharing Qt's 32-bit RGB layout.
  QImage view(reinterpret_cast<uchar*>(image.data()), width, height, width * 4,
              QImage::Format_RGB32);
  QPainter painter(&view);
  // Points become pixels at 96 per inch, rounded: 10.5 pt gives 14 pixels, and 0.75 pt gives 1.
  const int pixels = static_cast<int>(std::lround(spec.pointSize * 96 / 72));
  QFont font(QString::fromStdString(spec.face));
  font.setPixelSize(pixels);
  font.setBold(spec.bold);
  // With kerning off and absolute spacing, each character is followed by a fixed gap of extra
  // pixels.
  font.setKerning(false);
  if (extra != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, extra);
  painter.setFont(font);
  // The baseline sits below the cell top by the 2049-unit ascent scaled to the pixel size: at 14
  // pixels, 14 * 2049 / 2048 rounds to 14.
  const int ascent = static_cast<int>(std::lround(2049.0 * pixels / 2048));
  for (const ReferenceCopy& copy : copies) {
    // The clip is cleared first, so one copy's rectangle does not carry over to the next.
    painter.setClipping(false);
    if (copy.clip) painter.setClipRect(*copy.clip);
    painter.setPen(QColor(redOf(copy.colour), greenOf(copy.colour), blueOf(copy.colour)));
    painter.drawText(copy.x, copy.y + ascent, QString::fromUtf8(text));
  }
  return image;
}

TEST(TextPainterTest, CachedLinesDrawExactlyWhatQtDrawsAtEverySizeAndSpacing) {
  if (!haveTahoma()) GTEST_SKIP() << "no Tahoma";
  const char* text = "Nimbo DevoviVuviv Rarud";
  for (double points : {0.75, 2.0, 9.75, 10.5, 24.0}) {
    for (int extra : {0, 9, -3}) {
      for (bool bold : {true, false}) {
        SCOPED_TRACE(testing::Message() << points << " pt, extra " << extra << ", bold " << bold);
        const TextFont font{"Tahoma", points, bold};
        const PixelImage expected =
            reference(420, 60, pixelOf(0x405060), font, extra, text, {{7, 11, 0x00FFFF, {}}});
        for (int time = 0; time < 2; ++time) {  // laid out afresh, then from the cache
          PixelImage drawn(420, 60, pixelOf(0x405060));
          drawText(drawn, 7, 11, text, font, 0x00FFFF, extra);
          EXPECT_EQ(drawn, expected);
        }
      }
    }
  }
}

TEST(TextPainterTest, LayersInRectanglesAreAlignedAndClippedAsQtClips) {
  if (!haveTahoma()) GTEST_SKIP() << "no Tahoma";
  const TextFont font{"Tahoma", 10.5, true};
  const char* text = "VAW Wavy";
  const int width = measureText(font, text).width;
  const int height = measureText(font, text).height;
  struct Case {
    HorizontalAlign align;
    int left, right;  // of every layer's rectangle
  };
  for (const Case& c :
       {Case{HorizontalAlign::Left, 20, 20 + width}, Case{HorizontalAlign::Centre, 40, 40 + width},
        Case{HorizontalAlign::Centre, 40, 40 + width - 7}, Case{HorizontalAlign::Right, 30, 60},
        Case{HorizontalAlign::Left, 25, 25 + width / 2}}) {
    std::vector<TextLayer> layers;
    std::vector<ReferenceCopy> copies;
    const Colour colours[] = {0x202020, 0x808080, 0xFFFFFF};
    for (int i = 0; i < 3; ++i) {
      // Each layer sits one row higher than the last and is drawn in a lighter colour, so the
      // overlapping copies show which one is drawn on top.
      const TextRect rect{c.left, 20 - i, c.right, 20 - i + height};
      layers.push_back({rect, colours[i]});
      // Centring halves the spare width by integer division; in the narrower cases the spare width
      // is negative, so the text starts left of its rectangle and clipping cuts both sides.
      const int x = c.align == HorizontalAlign::Left    ? rect.left
                    : c.align == HorizontalAlign::Right ? rect.right - width
                                                        : (rect.left + rect.right - width) / 2;
      copies.push_back(
          {x, rect.top, colours[i], QRect(rect.left, rect.top, rect.right - rect.left, height)});
    }
    PixelImage drawn(200, 60, pixelOf(0x336699));
    drawTextLayers(drawn, layers, text, font, c.align);
    EXPECT_EQ(drawn, reference(200, 60, pixelOf(0x336699), font, 0, text, copies))
        << "rectangle " << c.left << ".." << c.right;
  }
}

TEST(TextPainterTest, AnExplicitCellFillsItsHeightAndItsWidthStretchesTheGlyphs) {
  if (!haveTahoma()) GTEST_SKIP() << "no Tahoma";
  auto inkOf = [](int cellHeight, int averageWidth) {
    TextFont font{"Tahoma", 10.5, false};
    font.heightPixels = cellHeight;
    font.widthPixels = averageWidth;
    PixelImage image(400, 200, pixelOf(kBlack));
    drawText(image, 100, 10, "H", font, kWhite);
    return inkBox(image, pixelOf(kBlack));
  };
  TextFont cell{"Tahoma", 10.5, false};
  cell.heightPixels = 144;
  cell.widthPixels = 60;
  // An explicit heightPixels becomes the measured cell height outright.
  EXPECT_EQ(measureText(cell, "H").height, 144);
  // Tahoma's "H" is 1489 font units tall and 1081 wide, in a cell of 2049 + 423 units; the
  // face's average character width is 1226 units.
  const Box tall = inkOf(144, 60);
  // The ink height follows the cell: 144 * 1489 / 2472 is about 87 rows, and 60 * 1081 / 1226 is
  // about 53 columns.
  EXPECT_NEAR(tall.bottom - tall.top + 1, 144.0 * 1489 / 2472, 1.5);
  EXPECT_NEAR(tall.right - tall.left + 1, 60.0 * 1081 / 1226, 1.5);
  EXPECT_GE(tall.top, 10);
  EXPECT_LE(tall.bottom, 10 + 144);
  const Box half = inkOf(72, 60);
  EXPECT_NEAR(half.bottom - half.top + 1, 72.0 * 1489 / 2472, 1.5);
  // Halving the cell height leaves the ink width alone, so only widthPixels sets the width.
  EXPECT_NEAR(half.right - half.left, tall.right - tall.left, 1)
      << "the width does not follow the height";
  const Box wide = inkOf(144, 120);
  EXPECT_NEAR(wide.right - wide.left, 2 * (tall.right - tall.left), 2);
  EXPECT_EQ(wide.bottom - wide.top, tall.bottom - tall.top);
  // The positional fields are face, points, bold, height and width; doubling the width doubles the
  // measured text width.
  EXPECT_NEAR(measureText(TextFont{"Tahoma", 10.5, false, 144, 120}, "H").width,
              2 * measureText(cell, "H").width, 1);
}

TEST(TextPainterTest, TahomaMeasuresAsTahomaDoes) {
  // Only the file is checked here, so a failed registration fails the test instead of skipping it.
  if (!toolPresent(std::filesystem::exists("/usr/share/wine/fonts/tahoma.ttf"), "Tahoma",
                   "fonts-wine")) {
    GTEST_SKIP() << "no Tahoma";
  }
  EXPECT_TRUE(registerProductFonts());
  TextFont font{"Tahoma", 8.25, false};  // 11 pixels
  EXPECT_EQ(measureText(font, "The quick brown fox").width, 99);
  // The cell is the face's Windows ascent and descent: 2049 and 423 of 2048 units.
  EXPECT_EQ(measureText(font, "x").height, 11 + 2);
  // The descent rounds differently at each size: 14 * 423 / 2048 = 2.9 gives 3, while at 11 pixels
  // 2.27 gives 2.
  EXPECT_EQ(measureText(TextFont{"Tahoma", 10.5, true}, "x").height, 14 + 3);
  font.bold = true;
  EXPECT_GT(measureText(font, "The quick brown fox").width, 99);
}

TEST(TextPainterTest, PointsConvertToPixelsAt96PerInch) {
  // 10.5 * 96 / 72 = 14 and 24 * 96 / 72 = 32.
  EXPECT_DOUBLE_EQ((TextFont{"Tahoma", 10.5, true}).pixelSize(), 14.0);
  EXPECT_DOUBLE_EQ((TextFont{"Tahoma", 24, false}).pixelSize(), 32.0);
}

TEST(TextPainterTest, CharacterExtraAddsAfterEveryCharacter) {
  const TextFont font{"Tahoma", 18, true};
  const TextExtent plain = measureText(font, "Nimbo");
  // Each of the five characters gains the extra, so 3 adds 15 and -2 removes 10.
  EXPECT_EQ(measureText(font, "Nimbo", 3).width, plain.width + 15);
  EXPECT_EQ(measureText(font, "Nimbo", -2).width, plain.width - 10);
  EXPECT_EQ(measureText(font, "").width, 0);
  EXPECT_GT(plain.height, 20);
}

TEST(TextPainterTest, DrawsInsideTheMeasuredCellInTheGivenColour) {
  PixelImage image(200, 60, pixelOf(kBlack));
  const TextFont font{"Tahoma", 18, true};
  drawText(image, 10, 5, "Hello", font, 0x00FFFF);
  const TextExtent extent = measureText(font, "Hello");
  const Box box = inkBox(image, pixelOf(kBlack));
  ASSERT_GE(box.right, 0) << "nothing was drawn";
  EXPECT_GE(box.left, 10);
  EXPECT_LE(box.right, 10 + extent.width);
  EXPECT_GE(box.top, 5);
  EXPECT_LE(box.bottom, 5 + extent.height);
  // One pixel of the exact colour is enough; edge pixels may be mixtures, which inkBox counts as
  // ink but this check does not.
  bool solid = false;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) solid = solid || image.pixel(x, y) == pixelOf(0x00FFFF);
  }
  EXPECT_TRUE(solid) << "bold strokes have fully coloured pixels";
}

TEST(TextPainterTest, RectTextIsAlignedAndClipped) {
  const TextFont font{"Tahoma", 8, false};
  PixelImage image(200, 150, pixelOf(kBlack));
  // The rectangle is the image's bottom 12 rows; right alignment must put the short word past
  // column 150.
  drawTextInRect(image, {0, 138, 200, 150}, "Right", font, kWhite, HorizontalAlign::Right);
  Box box = inkBox(image, pixelOf(kBlack));
  EXPECT_GE(box.top, 138);
  EXPECT_LE(box.right, 199);
  EXPECT_GT(box.left, 150);

  PixelImage clipped(200, 150, pixelOf(kBlack));
  const std::string wide(80, 'W');
  // The 80-character row of W is wider than the 200-pixel image, so centring starts it left of
  // column 0 and clipping cuts it at both edges.
  drawTextInRect(clipped, {0, 69, 200, 81}, wide, font, kWhite, HorizontalAlign::Centre);
  box = inkBox(clipped, pixelOf(kBlack));
  EXPECT_EQ(box.left, 0) << "a caption wider than the preview is cut at both edges";
  EXPECT_EQ(box.right, 199);
  EXPECT_GE(box.top, 69);
  EXPECT_LE(box.bottom, 80);
}

}  // namespace
