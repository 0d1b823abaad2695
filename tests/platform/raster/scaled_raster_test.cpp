// Images with a raster scale: logical coordinates over a finer buffer. With a whole-number
// scale every operation must give exactly the unscaled result enlarged pixel for pixel (a
// stretch that is not a whole enlargement samples the finer buffer, so it is left out); with
// any scale, blocks must tile the buffer without gaps and move its fine pixels unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster/pixel_image.h"
#include "platform/raster/surface_stack.h"

namespace {

// A picture whose every pixel differs from its neighbours.
PixelImage pattern(int w, int h, int seed) {
  PixelImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.row(y)[x] = 0xFF000000u | static_cast<Pixel>(
                                          (x * 2654435761u + y * 40503u + seed * 977u) & 0xFFFFFFu);
    }
  }
  return image;
}

// The unscaled picture as a scaled image of whole-number scale k: each pixel a k x k block.
PixelImage enlarged(const PixelImage& small, int k) {
  PixelImage big(small.width(), small.height(), pixelOf(kBlack), {double(k), double(k)});
  for (int y = 0; y < big.bufferHeight(); ++y) {
    for (int x = 0; x < big.bufferWidth(); ++x) big.row(y)[x] = small.row(y / k)[x / k];
  }
  return big;
}

std::vector<Pixel> bufferOf(const PixelImage& image) {
  return {image.data(), image.data() + image.bufferWidth() * image.bufferHeight()};
}

struct Operation {
  std::string name;
  std::function<void(PixelImage& dst, const PixelImage& src)> run;
};

TEST(ScaledRasterTest, AWholeNumberScaleGivesTheUnscaledPictureEnlarged) {
  const std::vector<Operation> operations = {
      {"copy", [](PixelImage& d, const PixelImage& s) { copyRect(d, 3, 2, 7, 5, s, 1, 4); }},
      {"copy clipped",
       [](PixelImage& d, const PixelImage& s) { copyRect(d, -2, 8, 9, 9, s, 0, 0); }},
      {"copy within", [](PixelImage& d, const PixelImage&) { copyRect(d, 2, 3, 9, 6, d, 0, 1); }},
      {"stretch",
       [](PixelImage& d, const PixelImage& s) { stretchRect(d, 1, 1, 10, 12, s, 2, 2, 5, 4); }},
      {"mirror",
       [](PixelImage& d, const PixelImage& s) { stretchRect(d, 15, 0, -16, 12, s, 0, 0, 16, 12); }},
      {"flip",
       [](PixelImage& d, const PixelImage& s) { stretchRect(d, 0, 11, 16, -12, s, 0, 0, 16, 12); }},
      {"blend",
       [](PixelImage& d, const PixelImage& s) { blendRect(d, 2, 1, 10, 8, s, 3, 2, 100); }},
      {"fill", [](PixelImage& d, const PixelImage&) { d.fillRect(5, -1, 4, 6, pixelOf(kBlue)); }},
      {"set", [](PixelImage& d, const PixelImage&) { d.setPixel(7, 3, pixelOf(kWhite)); }},
  };
  const PixelImage src = pattern(16, 12, 1);
  const PixelImage dst = pattern(16, 12, 2);
  for (const int k : {2, 3}) {
    for (const Operation& op : operations) {
      PixelImage small = dst;
      op.run(small, src);
      PixelImage big = enlarged(dst, k);
      op.run(big, enlarged(src, k));
      EXPECT_EQ(big.width(), 16);
      EXPECT_EQ(big.height(), 12);
      EXPECT_EQ(bufferOf(big), bufferOf(enlarged(small, k))) << op.name << " at scale " << k;
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) ASSERT_EQ(big.pixel(x, y), small.pixel(x, y)) << op.name;
      }
    }
  }
}

// A picture with the given scale whose every buffer pixel differs from its neighbours.
PixelImage finePattern(int w, int h, RasterScale scale, int seed) {
  PixelImage image(w, h, pixelOf(kBlack), scale);
  const PixelImage fine = pattern(image.bufferWidth(), image.bufferHeight(), seed);
  std::copy(fine.data(), fine.data() + fine.bufferWidth() * fine.bufferHeight(), image.data());
  return image;
}

TEST(ScaledRasterTest, BlendingSpansEqualsOneBlendPerSpan) {
  struct Case {
    std::string name;
    int y;
    int h;
    std::vector<BlendSpan> spans;
  };
  const std::vector<Case> cases = {
      {"strips side by side", 0, 12, {{0, 3, 10}, {3, 3, 20}, {6, 3, 30}, {9, 3, 255}}},
      {"gaps, any order, odd widths", 2, 7, {{11, 5, 77}, {0, 1, 1}, {4, 2, 254}, {7, 1, 128}}},
      {"clipped at every side", -3, 20, {{-4, 6, 90}, {14, 9, 60}, {-20, 5, 50}, {30, 2, 40}}},
      {"nothing to blend", 4, 3, {{2, 3, 0}, {5, 0, 99}, {8, -2, 99}, {10, 2, -7}}},
      {"opacity beyond 255", 1, 5, {{1, 4, 300}, {5, 4, 200}}},
      {"no rows", 5, 0, {{0, 16, 120}}},
  };
  const std::vector<std::pair<RasterScale, RasterScale>> scales = {
      {{1, 1}, {1, 1}}, {{2, 3}, {2, 3}}, {{9.6, 7.2}, {9.6, 7.2}}, {{2, 2}, {3, 3}}};
  for (const auto& [dstScale, srcScale] : scales) {
    const PixelImage src = finePattern(16, 12, srcScale, 1);
    const PixelImage start = finePattern(16, 12, dstScale, 2);
    for (const Case& c : cases) {
      PixelImage expected = start;
      for (const BlendSpan& span : c.spans)
        blendRect(expected, span.x, c.y, span.w, c.h, src, span.x, c.y, span.alpha);
      PixelImage blended = start;
      blendSpans(blended, src, c.y, c.h, c.spans);
      EXPECT_EQ(blended.scale(), dstScale);
      EXPECT_EQ(bufferOf(blended), bufferOf(expected)) << c.name << " at scale " << dstScale.x;
    }
  }
}

TEST(ScaledRasterTest, BlocksTileTheBufferAndKeepItsFinePixels) {
  // The scale of a 1920 x 1080 screen over the 200 x 150 preview.
  const RasterScale scale{9.6, 7.2};
  PixelImage src(200, 150, pixelOf(kBlack), scale);
  ASSERT_EQ(src.bufferWidth(), 1920);
  ASSERT_EQ(src.bufferHeight(), 1080);
  const PixelImage fine = pattern(1920, 1080, 3);
  std::copy(fine.data(), fine.data() + 1920 * 1080, src.data());
  PixelImage dst(200, 150, pixelOf(kBlack), scale);
  // Strip by strip, as a wipe copies them: afterwards not one buffer pixel may be missing or
  // changed.
  for (int x = 0; x < 200; x += 3) copyRect(dst, x, 0, 3, 150, src, x, 0);
  EXPECT_EQ(bufferOf(dst), bufferOf(src));
  // A block moved by one logical pixel moves by the buffer pixels that pixel stands for.
  PixelImage moved(200, 150, pixelOf(kBlack), scale);
  copyRect(moved, 11, 0, 20, 10, src, 10, 0);
  EXPECT_EQ(moved.row(5)[106], src.row(5)[96]);
  EXPECT_EQ(moved.row(5)[105], pixelOf(kBlack));
}

TEST(ScaledRasterTest, ResizingAndComposingKeepTheScale) {
  const RasterScale scale{2.5, 2.0};
  PixelImage image(10, 10, pixelOf(kWhite), scale);
  image.resize(20, 5, pixelOf(kBlue));
  EXPECT_EQ(image.width(), 20);
  EXPECT_EQ(image.height(), 5);
  EXPECT_EQ(image.bufferWidth(), 50);
  EXPECT_EQ(image.bufferHeight(), 10);
  EXPECT_EQ(image.pixel(9, 4), pixelOf(kWhite));
  EXPECT_EQ(image.pixel(10, 4), pixelOf(kBlue));
  EXPECT_EQ(image.row(9)[24], pixelOf(kWhite));
  EXPECT_EQ(image.row(9)[25], pixelOf(kBlue));

  Surface surface("s", 4, 4, kBlack, scale);
  surface.canvas().fillRect(0, 0, 4, 4, pixelOf(kWhite));
  surface.moveTo(2, 1);
  SurfaceStack stack(8, 6, kBlue, scale);
  stack.add(surface);
  const PixelImage picture = stack.compose();
  EXPECT_EQ(picture.bufferWidth(), 20);
  EXPECT_EQ(picture.bufferHeight(), 12);
  EXPECT_EQ(picture.row(2)[5], pixelOf(kWhite));
  EXPECT_EQ(picture.row(2)[4], pixelOf(kBlue));
  EXPECT_EQ(picture.row(1)[5], pixelOf(kBlue));
  EXPECT_EQ(picture.row(9)[14], pixelOf(kWhite));
  EXPECT_EQ(picture.row(10)[14], pixelOf(kBlue));
}

TEST(ScaledRasterTest, ALineRunsThroughTheMiddlesOfItsLogicalEndsWithItsOwnPen) {
  PixelImage big(20, 20, pixelOf(kBlack), {4.0, 4.0});
  drawLine(big, 2, 10, 17, 10, 4, pixelOf(kWhite));
  // On buffer row 42 (the middle of logical row 10), from buffer column 10 to 70, four pixels
  // thick: a sharp stroke, not a 16-pixel band.
  int rows = 0;
  for (int y = 0; y < 80; ++y) rows += big.row(y)[40] == pixelOf(kWhite) ? 1 : 0;
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(big.row(42)[40], pixelOf(kWhite));
  EXPECT_EQ(big.row(42)[12], pixelOf(kWhite));
  EXPECT_EQ(big.row(42)[69], pixelOf(kWhite));
  EXPECT_EQ(big.row(42)[4], pixelOf(kBlack));
  EXPECT_EQ(big.row(42)[76], pixelOf(kBlack));
  EXPECT_EQ(big.row(30)[40], pixelOf(kBlack));
}

}  // namespace
