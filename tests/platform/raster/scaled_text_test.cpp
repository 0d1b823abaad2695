// Text on a surface with a raster scale: measured in the surface's own pixels, drawn at the
// buffer's resolution in the same place.

#include <gtest/gtest.h>

#include "platform/raster/surface.h"
#include "platform/raster/text_painter.h"

namespace {

// The bounding box of the pixels of `colour` on the buffer.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box inkOf(const PixelImage& image, Pixel colour) {
  Box box;
  for (int y = 0; y < image.bufferHeight(); ++y) {
    for (int x = 0; x < image.bufferWidth(); ++x) {
      if (image.row(y)[x] != colour) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

TEST(ScaledTextTest, MeasuresInLogicalPixelsAndDrawsFinerInTheSamePlace) {
  registerProductFonts();
  const TextFont font{"Tahoma", 10.5, true};
  Surface plain("plain", 200, 150, kBlack);
  plain.setFont(font);
  plain.setForeColour(kWhite);
  Surface fine("fine", 200, 150, kBlack, {4.0, 4.0});
  fine.setFont(font);
  fine.setForeColour(kWhite);

  const TextExtent small = measureText(plain, "Nimbo");
  const TextExtent big = measureText(fine, "Nimbo");
  // The same text at four times the size, measured back in logical pixels: within a pixel or
  // two of hinting.
  EXPECT_NEAR(big.width, small.width, 2);
  EXPECT_NEAR(big.height, small.height, 1);

  drawTextInRect(plain, {20, 30, 180, 60}, "Nimbo", HorizontalAlign::Left);
  drawTextInRect(fine, {20, 30, 180, 60}, "Nimbo", HorizontalAlign::Left);
  const Box a = inkOf(plain.canvas(), pixelOf(kWhite));
  const Box b = inkOf(fine.canvas(), pixelOf(kWhite));
  ASSERT_GE(a.right, 0);
  ASSERT_GE(b.right, 0);
  EXPECT_NEAR(b.left / 4.0, a.left, 1.5);
  EXPECT_NEAR(b.top / 4.0, a.top, 1.5);
  EXPECT_NEAR(b.right / 4.0, a.right, 2);
  EXPECT_NEAR(b.bottom / 4.0, a.bottom, 1.5);
  // Drawn at the finer resolution: the ink has four times the detail, not blocks of 4 x 4.
  EXPECT_GT(b.bottom - b.top, 3 * (a.bottom - a.top));
  bool blocky = true;
  for (int y = b.top; y <= b.bottom && blocky; ++y) {
    for (int x = b.left; x <= b.right; ++x) {
      if (fine.canvas().row(y)[x] != fine.canvas().row(y - y % 4)[x - x % 4]) {
        blocky = false;
        break;
      }
    }
  }
  EXPECT_FALSE(blocky);
}

}  // namespace
