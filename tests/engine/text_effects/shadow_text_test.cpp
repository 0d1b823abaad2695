/*
 * Checks BuildShadowRamp and the two shadow drawing calls. The ramp's layers step from next to the
 * shadow colour towards the font colour, and the last layer is the font colour itself.
 * DrawShadowText and DrawShadowTextSized are compared pixel by pixel with drawText and the row
 * reach of each layer colour. The drawing tests need Tahoma and are skipped when haveTahoma
 * reports it missing.
 */
#include "engine/text_effects/shadow_text.h"

#include <gtest/gtest.h>

#include "platform/raster/text_painter.h"
#include "tests/support/required_tool.h"

namespace {

struct Rgb {
  int r, g, b;
  // The defaulted equality lets whole layer vectors be compared in one EXPECT_EQ.
  bool operator==(const Rgb&) const = default;
};
std::vector<Rgb> layersOf(const ShadowRamp& ramp) {
  std::vector<Rgb> out;
  // Yields one entry per layer, from index 0 (nearest the shadow colour) to depth - 1.
  for (int i = 0; i < ramp.depth(); ++i) {
    const Colour c = ramp.colour(i);
    out.push_back({redOf(c), greenOf(c), blueOf(c)});
  }
  return out;
}

TEST(ShadowRampTest, StepsFromNextToTheShadowColourToExactlyTheFontColour) {
  struct Case {
    Colour shadow, font;
    int depth;
    std::vector<Rgb> layers;
  };
  // With depth 1 the only layer is already the font colour, so no shadow shade appears.
  const Case cases[] = {
      {kBlack, kWhite, 3, {{85, 85, 85}, {170, 170, 170}, {255, 255, 255}}},
      {kWhite, kBlack, 3, {{170, 170, 170}, {85, 85, 85}, {0, 0, 0}}},
      {kBlack, kWhite, 1, {{255, 255, 255}}},
      // 63.75, 127.5 (to even: 128), 191.25, 255.
      {kBlack, kWhite, 4, {{64, 64, 64}, {128, 128, 128}, {191, 191, 191}, {255, 255, 255}}},
      // Each channel on its own: red shadow to blue font.
      {0x0000FF, 0xFF0000, 3, {{170, 0, 85}, {85, 0, 170}, {0, 0, 255}}},
      {colourOf(10, 20, 30), colourOf(10, 20, 30), 2, {{10, 20, 30}, {10, 20, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shadow << " -> " << c.font << " in " << c.depth);
    EXPECT_EQ(layersOf(BuildShadowRamp(c.shadow, c.font, c.depth)), c.layers);
  }
}

bool haveTahoma() {
  return toolPresent(registerProductFonts(), "Tahoma", "fonts-wine");
}

struct Ink {
  // While bottom is still -1 no pixel of the colour was found, which the later ASSERT_GE on bottom
  // relies on.
  int top = 1 << 30, bottom = -1;
};
// The rows holding pixels of exactly `colour`, and of any colour but the background.
Ink rowsOf(const PixelImage& image, Pixel colour) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Only pixels exactly equal to colour count; shades in between are ignored.
      if (image.pixel(x, y) != colour) continue;
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

TEST(DrawShadowTextTest, ExtrudesTheTextDownwardsFromOnePixelBelowY) {
  if (!haveTahoma()) GTEST_SKIP() << "Tahoma is not installed";
  const TextFont font{"Tahoma", 18, true};
  const ShadowRamp ramp = BuildShadowRamp(kBlack, kWhite, 3);
  Surface surface("scratchSurface", 120, 60, kBlack);
  surface.setFont(font);
  DrawShadowText(surface, ramp, 10.0f, 20.5f, 3, "HH");
  EXPECT_EQ(surface.foreColour(), kWhite);

  // The font-colour copy alone, drawn where the top layer goes: round(20.5 + 3) - 2 = 22.
  PixelImage single(120, 60, pixelOf(kBlack));
  drawText(single, 10, 22, "HH", font, kWhite);
  const Ink top = rowsOf(single, pixelOf(kWhite));
  // Makes sure the reference drawing produced white pixels before they are compared.
  ASSERT_GE(top.bottom, 0);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 120; ++x) {
      if (single.pixel(x, y) == pixelOf(kWhite)) {
        // Every white pixel of the lone top layer must still be white on the surface, so lower
        // layers never paint over it.
        ASSERT_EQ(surface.canvas().pixel(x, y), pixelOf(kWhite));
      }
    }
  }
  // The layers below show one row lower each: the lowest, darkest one two rows below the top.
  EXPECT_EQ(rowsOf(surface.canvas(), pixelOf(kWhite)).top, top.top);
  // The ramp's first layer is (85, 85, 85) and its second (170, 170, 170), so 0x555555 reaches two
  // rows and 0xAAAAAA one row below the white text.
  EXPECT_EQ(rowsOf(surface.canvas(), pixelOf(0x555555)).bottom, top.bottom + 2);
  EXPECT_EQ(rowsOf(surface.canvas(), pixelOf(0xAAAAAA)).bottom, top.bottom + 1);
}

TEST(DrawShadowTextTest, TheSizedFormCentresTheTextAcrossItsBoxAndClipsToIt) {
  if (!haveTahoma()) GTEST_SKIP() << "Tahoma is not installed";
  const TextFont font{"Tahoma", 18, true};
  const ShadowRamp ramp = BuildShadowRamp(kBlack, kWhite, 1);
  // The box is 40 wider than "H", so centring shifts the letter by 20. The reference is therefore
  // drawn at x 10 + 20, and at y 6, one row below 5.
  const int width = measureText(font, "H").width;
  Surface centred("scratchSurface", 120, 60, kBlack);
  centred.setFont(font);
  DrawShadowTextSized(centred, ramp, 10, 5, 1, "H", width + 40, 30);
  PixelImage expected(120, 60, pixelOf(kBlack));
  drawText(expected, 10 + 20, 6, "H", font, kWhite);
  EXPECT_EQ(centred.canvas(), expected);

  Surface narrow("scratchSurface", 120, 60, kBlack);
  narrow.setFont(font);
  // A box 4 wide must keep all ink within x 10 to 13.
  DrawShadowTextSized(narrow, ramp, 10, 5, 1, "H", 4, 30);
  int inked = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 120; ++x) {
      if (narrow.canvas().pixel(x, y) == pixelOf(kBlack)) continue;
      ++inked;
      EXPECT_GE(x, 10);
      EXPECT_LT(x, 14);
    }
  }
  EXPECT_GT(inked, 0);
}

}  // namespace
