// The seven text effects in every variant, played as a click on the text-effect list plays
// them: how often and how long they wait, where the text ends, and that the text never enters
// the preview's persistent picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>

#include "engine/text_effects/text_effect_runner.h"
#include "tests/engine/text_effects/text_effect_harness.h"
#include "tests/support/required_tool.h"

namespace {

using namespace text_effect_test;

constexpr std::size_t kFlyIn = 0;
constexpr std::size_t kStepFlyIn = 1;
constexpr std::size_t kStretchDisplay = 2;
constexpr std::size_t kDropDisplay = 3;
constexpr std::size_t kAggregation = 4;
constexpr std::size_t kLetterForLetter = 5;
constexpr std::size_t kHelicalDisplay = 6;

const TextFont kScratchFont{"Tahoma", 10.5, true};
// The sample text's letters in the scratch's font (Tahoma 10.5 pt bold, 14 px): the whole text
// is 183 wide, one more than its letters added up, and every letter's cell is 17 high.
const std::vector<int> kLetterWidths = {11, 4, 13, 9, 9, 4, 11, 8, 8, 9, 8, 4,
                                        9,  9, 8,  4, 8, 4, 10, 8, 6, 9, 9};

// The figures below were worked out from the effects' loops for the sample text on the 200 x
// 150 preview with the three layers of a shadowed preview.
bool sampleMeasuresAsAssumed() {
  if (!registerProductFonts()) return false;
  if (measureText(kScratchFont, kTextEffectPreviewText).width != 183) return false;
  if (measureText(kScratchFont, kTextEffectPreviewText).height != 17) return false;
  for (std::size_t k = 0; k < kLetterWidths.size(); ++k) {
    if (measureText(kScratchFont, kTextEffectPreviewText.substr(k, 1)).width != kLetterWidths[k]) {
      return false;
    }
  }
  return true;
}

bool haveSampleFont() {
  return toolPresent(sampleMeasuresAsAssumed(), "Tahoma, measuring as these figures assume",
                     "fonts-wine");
}

// The left edge of letter k (0-based) when the letters are laid from the centred left edge
// 100 - 183 / 2 by their single widths.
int letterLeft(std::size_t k) {
  const int before = std::accumulate(kLetterWidths.begin(), kLetterWidths.begin() + k, 0);
  return static_cast<int>(std::nearbyint(8.5 + before));
}

const ShadowRamp kThreeLayers = BuildShadowRamp(kBlack, kWhite, 3);

struct Expected {
  std::size_t index;
  int variant;
  std::size_t frames;
  std::int64_t units;
};

// With the text band 23 high (17 + 2 x 3) its centred top is 63.5 (Y = 64), and the centred left
// edge is 8.5 (X = 8).
const Expected kExpected[] = {
    // Fly In: x from -92 to 8; y from -12 to 64; x from 200 down to 8; y from 150 down to 64.
    {kFlyIn, 0, 101, 101 * 700},
    {kFlyIn, 1, 77, 77 * 700},
    {kFlyIn, 2, 193, 193 * 700},
    {kFlyIn, 3, 87, 87 * 700},
    // Step Fly In: each letter from 0 (or 200) to its own place, 100 per frame; falling and
    // rising letters take 65 and 87 frames each, waiting (23 - k) x 20 and k x 20.
    {kStepFlyIn, 0, 2313, 2313 * 100},
    {kStepFlyIn, 1, 23 * 65, 65 * 20 * (22 * 23 / 2)},
    {kStepFlyIn, 2, 2363, 2363 * 100},
    {kStepFlyIn, 3, 23 * 87, 87 * 20 * (23 * 24 / 2)},
    {kStretchDisplay, 0, 137, 137 * 1000},
    {kStretchDisplay, 1, 137, 137 * 1000},
    {kStretchDisplay, 2, 137, 137 * 1000},
    // Drop Display: 12 falling frames of 300 per letter; the landing does not wait.
    {kDropDisplay, 0, 23 * 12, 23 * 12 * 300},
    {kDropDisplay, 1, 23 * 12, 23 * 12 * 300},
    {kDropDisplay, 2, 23 * 12, 23 * 12 * 300},
    {kDropDisplay, 3, 23 * 12, 23 * 12 * 300},
    // Aggregation: 100 steps waiting 305, 310, ..., 800.
    {kAggregation, 0, 100, 100 * 300 + 5 * 5050},
    {kLetterForLetter, 0, 23 * 47, 23 * 47 * 300},
    {kLetterForLetter, 1, 23 * 47, 23 * 47 * 300},
    {kLetterForLetter, 2, 23 * 47, 23 * 47 * 300},
    {kLetterForLetter, 3, 23 * 47, 23 * 47 * 300},
    // Helical: 101 top-edge frames of 50, then 785 of the 786 spiral positions wait 100.
    {kHelicalDisplay, 0, 101 + 785, 101 * 50 + 785 * 100},
    {kHelicalDisplay, 1, 101 + 785, 101 * 50 + 785 * 100},
};

std::string nameOf(std::size_t index, int variant) {
  return std::string(kTextEffects[index].listText) + " variant " + std::to_string(variant);
}

TEST(TextEffectTest, EveryVariantWaitsAsItsLoopsSayAndLeavesThePersistentPictureAlone) {
  if (!haveSampleFont()) GTEST_SKIP() << "Tahoma is not installed";
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(nameOf(e.index, e.variant));
    Player player;
    const Played r = player.click(e.index, e.variant);
    EXPECT_EQ(r.waits.size(), e.frames);
    EXPECT_EQ(r.units, e.units);
    EXPECT_NE(r.shown, kPicture) << "the last frame stays on the screen";
    EXPECT_EQ(r.persistent, kPicture);
    EXPECT_EQ(r.afterRepaint, kPicture) << "a repaint removes the text";
    EXPECT_TRUE(r.displayPersistent);
  }
}

// A window repaints whenever events run. Between two frames that both show text, what it
// would paint shows text too: no effect lets a repaint see its display half redrawn.
TEST(TextEffectTest, ARepaintBetweenTwoFramesWithTextShowsText) {
  if (!sampleMeasuresAsAssumed()) GTEST_SKIP() << "Tahoma is not installed";
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(nameOf(e.index, e.variant));
    Player player;
    struct Moment {
      bool wait;
      bool text;
    };
    std::vector<Moment> moments;
    const auto shown = [&] {
      const PixelImage picture = player.surfaces.compose();
      return anyInk(picture, 0, 0, picture.width(), picture.height());
    };
    player.duringWait = [&](std::size_t) { moments.push_back({true, shown()}); };
    player.recorder.clock().setOnEventsRun([&] { moments.push_back({false, shown()}); });
    player.click(e.index, e.variant);
    int lastWait = -1;
    int blank = 0;
    for (std::size_t i = 0; i < moments.size(); ++i) {
      if (!moments[i].wait) continue;
      if (lastWait >= 0 && moments[static_cast<std::size_t>(lastWait)].text && moments[i].text) {
        for (std::size_t k = static_cast<std::size_t>(lastWait) + 1; k < i; ++k) {
          if (!moments[k].text) ++blank;
        }
      }
      lastWait = static_cast<int>(i);
    }
    EXPECT_EQ(blank, 0) << "repaints between frames with text that would show none";
  }
}

TEST(TextEffectTest, EveryVariantOfTheTableIsCovered) {
  for (std::size_t index = 0; index < kTextEffects.size(); ++index) {
    for (int variant = 0; variant < textEffectVariantCount(index); ++variant) {
      bool listed = false;
      for (const Expected& e : kExpected)
        listed = listed || (e.index == index && e.variant == variant);
      EXPECT_TRUE(listed) << nameOf(index, variant);
    }
  }
  EXPECT_EQ(std::size(kExpected), 22u);
}

TEST(TextEffectTest, WholeTextEffectsEndWithTheTextAtItsCentredPlace) {
  if (!haveSampleFont()) GTEST_SKIP() << "Tahoma is not installed";
  const TextFont helicalFont{"Tahoma", 10, true};  // the scratch's size rounded
  struct Case {
    std::size_t index;
    int variant;
    TextFont font;
    float x, y;          // where the last frame draws the text
    int bx, by, bw, bh;  // the band it shows
    // A box where an earlier frame may have left a trace (x, y, width, height).
    std::array<int, 4> trace{};
  };
  const Case cases[] = {
      {kFlyIn, 0, kScratchFont, 8, 63.5f, 6, 64, 185, 23},
      {kFlyIn, 1, kScratchFont, 8.5f, 64, 8, 64, 183, 23},
      // From the right the text is drawn one pixel left of the band it shows.
      {kFlyIn, 2, kScratchFont, 7, 63.5f, 8, 64, 183, 23},
      {kFlyIn, 3, kScratchFont, 8.5f, 64, 8, 64, 183, 23},
      {kAggregation, 0, kScratchFont, 8.5f, 63.5f, 8, 64, 183, 23},
      // Straight onto the display, whose top layer starts at round(75 - 17 / 2) - 2; the left
      // edge is 100 - 92 (aligned left or centred) or ends at 100 + 92 (aligned right).
      {kStretchDisplay, 0, kScratchFont, 8, 64, 0, 0, 200, 150},
      {kStretchDisplay, 1, kScratchFont, 8, 64, 0, 0, 200, 150},
      {kStretchDisplay, 2, kScratchFont, 9, 64, 0, 0, 200, 150},
      // At rest: centred on 100 at 10 points (170 wide), its box of 21 rows starting at 75.
      // Nothing else stays: the first spiral frame draws the 2-point text (39 wide) on the top
      // edge and must erase all of it, though the next size is narrower.
      {kHelicalDisplay, 0, helicalFont, 15, 75, 15, 75, 170, 21},
      {kHelicalDisplay, 1, helicalFont, 15, 75, 15, 75, 170, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.index, c.variant));
    Player player;
    const Played r = player.click(c.index, c.variant);
    PixelImage expected = pictureWithText(c.font, kThreeLayers, 3, kTextEffectPreviewText, c.x, c.y,
                                          c.bx, c.by, c.bw, c.bh);
    const auto [tx, ty, tw, th] = c.trace;
    copyRect(expected, tx, ty, tw, th, r.shown, tx, ty);
    EXPECT_EQ(r.shown, expected);
  }
}

TEST(TextEffectTest, LetterEffectsEndWithEveryLetterInTheCentredBand) {
  if (!haveSampleFont()) GTEST_SKIP() << "Tahoma is not installed";
  for (std::size_t index : {kStepFlyIn, kLetterForLetter, kDropDisplay}) {
    for (int variant = 0; variant < 4; ++variant) {
      SCOPED_TRACE(nameOf(index, variant));
      Player player;
      const Played r = player.click(index, variant);
      const Box ink = inkBox(r.shown);
      ASSERT_FALSE(ink.empty());
      EXPECT_GE(ink.top, 64);
      EXPECT_LT(ink.bottom, 64 + 23);
      EXPECT_GE(ink.left, 6);
      EXPECT_LE(ink.right, 194);
      for (std::size_t k = 0; k < kLetterWidths.size(); ++k) {
        if (kTextEffectPreviewText[k] == ' ') continue;
        EXPECT_TRUE(anyInk(r.shown, letterLeft(k), 64, kLetterWidths[k], 23))
            << "letter " << k << " '" << kTextEffectPreviewText[k] << "'";
      }
    }
  }
}

TEST(TextEffectTest, AggregationSlowsDownAsTheLettersGather) {
  Player player;
  const Played r = player.click(kAggregation, 0);
  ASSERT_EQ(r.waits.size(), 100u);
  for (int t = 1; t <= 100; ++t) EXPECT_EQ(r.waits[static_cast<std::size_t>(t - 1)], 300 + 5 * t);
}

TEST(TextEffectTest, AggregationLettersStartOnTheEdges) {
  // A letter starting on the bottom or right edge lies just outside the picture at first.
  Player player;
  player.keep = {0};
  const Played r = player.click(kAggregation, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const PixelImage& first = r.frames.at(0);
  int inside = 0;
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      const bool nearEdge = x < 20 || y < 30 || x >= 180 || y >= 120;
      if (inked(first.pixel(x, y))) {
        EXPECT_TRUE(nearEdge) << x << ", " << y;
      }
      inside += inked(first.pixel(x, y)) && !nearEdge;
    }
  }
  EXPECT_EQ(inside, 0);
  EXPECT_FALSE(inkBox(first).empty());
}

TEST(TextEffectTest, HelicalRunsAlongTheTopEdgeThenAlongTheSpiral) {
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    Player player;
    player.keep = {0, 100, 101};
    const Played r = player.click(kHelicalDisplay, variant);
    ASSERT_EQ(r.waits.size(), 886u);
    EXPECT_TRUE(std::all_of(r.waits.begin(), r.waits.begin() + 101, [](int w) { return w == 50; }));
    EXPECT_TRUE(std::all_of(r.waits.begin() + 101, r.waits.end(), [](int w) { return w == 100; }));
    // A speck on the top edge: a 1-point text, centred on 0 (variant 0) or 200 (variant 1).
    const Box speck = inkBox(r.frames.at(0));
    ASSERT_FALSE(speck.empty());
    EXPECT_LT(speck.bottom, 10);
    EXPECT_LT(speck.right - speck.left, 16);
    EXPECT_TRUE(variant == 0 ? speck.left == 0 : speck.right == 199);
    // The run ends at the middle of the top edge, where the spiral starts.
    const Box middle = inkBox(r.frames.at(100));
    EXPECT_NEAR((middle.left + middle.right) / 2.0, 100, 2);
    EXPECT_LT(middle.bottom, 10);
    // The scratch keeps the rounded size, which the next preview gives the display.
    EXPECT_EQ(r.scratchPointSize, 10);
    player.click(kFlyIn, 0);
    EXPECT_EQ(player.surfaces.shownSurface.font().pointSize, 10);
  }
}

TEST(TextEffectTest, LetterForLetterStartsAtOneEndAndGrowsInVariants2And3) {
  if (!haveSampleFont()) GTEST_SKIP() << "Tahoma is not installed";
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    Player player;
    player.keep = {0, 23, 46, 70};
    std::vector<double> sizes;
    player.duringWait = [&](std::size_t frame) {
      if (frame < 47) sizes.push_back(player.surfaces.scratchSurface.font().pointSize);
    };
    const Played r = player.click(kLetterForLetter, variant);
    const bool fromTheEnd = variant == 1 || variant == 3;
    const std::size_t first = fromTheEnd ? 22 : 0;
    const std::size_t second = fromTheEnd ? 21 : 1;
    // Growing letters are too small to show at the first step; half-way (opacity 140) every
    // variant shows the first letter, and only it.
    const Box half = inkBox(r.frames.at(23));
    ASSERT_FALSE(half.empty());
    EXPECT_GE(half.left, letterLeft(first) - 2);
    EXPECT_LE(half.right, letterLeft(first) + kLetterWidths[first]);
    EXPECT_LT(blueOf(colourOfPixel(r.frames.at(23).pixel(half.left, half.top))), 150);
    if (variant < 2) {
      const Box faint = inkBox(r.frames.at(0));
      ASSERT_FALSE(faint.empty());
      EXPECT_GE(faint.left, letterLeft(first) - 2);
      EXPECT_LE(faint.right, letterLeft(first) + kLetterWidths[first]);
      EXPECT_LE(blueOf(colourOfPixel(r.frames.at(0).pixel(faint.left, faint.top))), 25)
          << "opacity 25 of white";
    }
    EXPECT_FALSE(anyInk(r.frames.at(46), letterLeft(second), 0, kLetterWidths[second], 150));
    EXPECT_TRUE(anyInk(r.frames.at(70), letterLeft(second), 0, kLetterWidths[second], 150));
    ASSERT_EQ(sizes.size(), 47u);
    if (variant >= 2) {
      EXPECT_EQ(sizes.front(), 1) << "round(10 x 25 / 255)";
      EXPECT_EQ(sizes.back(), 10.5) << "the scratch's own size at the last step";
    } else {
      EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [](double s) { return s == 10.5; }));
    }
    EXPECT_EQ(r.scratchPointSize, 10.5);
  }
}

TEST(TextEffectTest, StretchDisplayJumpsToTheCentredPlaceWhenTheSpacingReaches8) {
  if (!haveSampleFont()) GTEST_SKIP() << "Tahoma is not installed";
  Player player;
  player.keep = {0, 119, 120};
  const Played r = player.click(kStretchDisplay, 0);
  // Spacing 128: the text hangs on the right edge, only its last letters in view.
  const Box wide = inkBox(r.frames.at(0));
  EXPECT_GT(wide.left, 0);
  EXPECT_GE(wide.right, 200 - 128 - 10);
  // Spacing 9, still aligned right: the last letter ends 9 pixels before the edge.
  const Box spread = inkBox(r.frames.at(119));
  EXPECT_NEAR(spread.right, 200 - 9 - 1, 2);
  EXPECT_LT(spread.left, 12) << "390 wide: it runs out of the preview on the left";
  // Spacing 8: aligned left at the centred left edge 8.
  const Box settled = inkBox(r.frames.at(120));
  EXPECT_NEAR(settled.left, 9, 1);
  EXPECT_GE(settled.right, 185) << "367 wide: it runs out of the preview on the right";
  EXPECT_EQ(player.surfaces.shownSurface.characterExtra(), 0);
}

TEST(TextEffectTest, DropDisplayStartsTallAndFaintThenLandsInTheCleanCopy) {
  if (!haveSampleFont()) GTEST_SKIP() << "Tahoma is not installed";
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    Player player;
    player.keep = {0};
    const Played r = player.click(kDropDisplay, variant);
    if (variant >= 2) {
      const Box glyph = inkBox(r.frames.at(0));
      ASSERT_FALSE(glyph.empty());
      EXPECT_GE(glyph.top, 3);
      if (variant == 2) {
        // "N" first: round(240 x 150 / 250) = 144 rows of cell; Tahoma's capitals fill 1489 of
        // its 2472 units, and the two layers above add two rows.
        EXPECT_NEAR(glyph.bottom - glyph.top + 1, 144.0 * 1489 / 2472 + 2, 2.5);
        // A box 144 wide, as wide as tall, centred on the letter's left edge 8.5: the glyph
        // runs out of the preview on the left and is cut at the box's right edge, 79.
        EXPECT_EQ(glyph.left, 0);
        EXPECT_LE(glyph.right, 79);
        EXPECT_GE(glyph.right, 70);
      }
      EXPECT_LT(blueOf(colourOfPixel(r.frames.at(0).pixel((glyph.left + glyph.right) / 2,
                                                          (glyph.top + glyph.bottom) / 2))),
                12)
          << "opacity 10 of 255";
    } else if (variant == 0) {
      EXPECT_EQ(r.frames.at(0), kPicture)
          << "the first glyph of 'N' is round(10 x 11 / 250) = 0 wide";
    }
    // Every letter was drawn into the clean copy, and the display shows exactly that.
    EXPECT_EQ(r.shown, r.clean);
  }
}

// The letter slots of the sample text that hold ink in `image`.
std::set<std::size_t> inkedSlots(const PixelImage& image) {
  std::set<std::size_t> slots;
  for (std::size_t k = 0; k < kLetterWidths.size(); ++k) {
    if (kTextEffectPreviewText[k] != ' ' &&
        anyInk(image, letterLeft(k), 64, kLetterWidths[k], 23)) {
      slots.insert(k);
    }
  }
  return slots;
}

// The order in which DropDisplay lands the letters, read from the clean copy at the first
// frame of every letter.
std::vector<std::size_t> landingOrder(Player& player, int variant) {
  std::vector<std::size_t> order;
  std::set<std::size_t> landed;
  auto look = [&] {
    for (std::size_t k : inkedSlots(player.surfaces.incomingSurface.canvas())) {
      if (landed.insert(k).second) order.push_back(k);
    }
  };
  player.duringWait = [&](std::size_t frame) {
    if (frame % 12 == 0) look();
  };
  player.click(kDropDisplay, variant);
  look();
  return order;
}

TEST(TextEffectTest, DropDisplayDropsInReadingOrderOrInAFreshRandomOrder) {
  if (!haveSampleFont()) GTEST_SKIP() << "Tahoma is not installed";
  std::vector<std::size_t> reading;
  for (std::size_t k = 0; k < kLetterWidths.size(); ++k) {
    if (kTextEffectPreviewText[k] != ' ') reading.push_back(k);
  }
  for (int variant : {0, 2}) {
    Player player;
    EXPECT_EQ(landingOrder(player, variant), reading) << variant;
  }
  for (int variant : {1, 3}) {
    Player player;  // one generator for both runs, as the editor has
    const std::vector<std::size_t> first = landingOrder(player, variant);
    const std::vector<std::size_t> second = landingOrder(player, variant);
    std::vector<std::size_t> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, reading) << "every letter lands once";
    EXPECT_NE(first, reading) << variant;
    EXPECT_NE(first, second) << "a new order on every run";
  }
}

TEST(TextEffectTest, DropDisplayLandsLettersInTheCleanCopysOwnFaceAtPlacesOfTheChosenFace) {
  if (!haveSampleFont()) GTEST_SKIP() << "Tahoma is not installed";
  const TextFont chosen{"DejaVu Sans", 10.5, true};
  const std::string text = "WM";
  const int w0 = measureText(chosen, "W").width;
  const int tw = measureText(chosen, text).width;
  const int bh = measureText(chosen, "W").height + 6;
  Player player;
  player.project.FontName = chosen.face;  // the face the font dialog chose
  player.surfaces.scratchSurface.setFont(chosen);
  player.surfaces.shownSurface.setFont(chosen);
  const Played r = player.click(kDropDisplay, 0, text);
  // The second letter lands at 100 - tw / 2 + w0 (widths of the chosen face), drawn in the
  // clean copy's Tahoma 10.5 bold.
  const float gx = 100.0f - tw / 2.0f + static_cast<float>(w0);
  const float gy = 75.0f - bh / 2.0f;
  const int x = static_cast<int>(std::nearbyint(gx));
  const int y = static_cast<int>(std::nearbyint(gy));
  const int w1 = measureText(chosen, "M").width;
  const PixelImage tahoma =
      pictureWithText(kScratchFont, kThreeLayers, 3, "M", gx, gy, x, y, w1 + 2, bh);
  const PixelImage dejaVu = pictureWithText(chosen, kThreeLayers, 3, "M", gx, gy, x, y, w1 + 2, bh);
  PixelImage landed = kPicture;
  copyRect(landed, x, y, w1 + 2, bh, r.shown, x, y);
  EXPECT_EQ(landed, tahoma);
  EXPECT_NE(landed, dejaVu);
}

TEST(TextEffectTest, AOneCharacterTextRunsInEveryVariant) {
  const int w = measureText(kScratchFont, "W").width;
  const int X = static_cast<int>(std::nearbyint(100 - w / 2.0));
  for (std::size_t index = 0; index < kTextEffects.size(); ++index) {
    for (int variant = 0; variant < textEffectVariantCount(index); ++variant) {
      SCOPED_TRACE(nameOf(index, variant));
      Player player;
      const Played r = player.click(index, variant, "W");
      EXPECT_EQ(r.persistent, kPicture);
      const Box ink = inkBox(r.shown);
      ASSERT_FALSE(ink.empty());
      EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3) << "the letter ends centred";
      EXPECT_GE(ink.top, 60);
      EXPECT_LE(ink.bottom, 95);
      if (index == kLetterForLetter) {
        EXPECT_EQ(r.waits.size(), 47u);
      }
      if (index == kDropDisplay) {
        EXPECT_EQ(r.waits.size(), 12u);
      }
      if ((index == kFlyIn || index == kStepFlyIn) && variant == 2) {
        EXPECT_EQ(r.waits.size(), static_cast<std::size_t>(200 - X + 1));
      }
    }
  }
  // Falling and rising, the single letter of Step Fly In ends exactly where Fly In's does; only
  // the waits differ.
  for (int variant : {1, 3}) {
    Player fly;
    Player step;
    const Played a = fly.click(kFlyIn, variant, "W");
    const Played b = step.click(kStepFlyIn, variant, "W");
    EXPECT_EQ(a.shown, b.shown) << variant;
    EXPECT_EQ(a.waits.size(), b.waits.size() + (variant == 1 ? 12 : 0))
        << "from the top Fly In starts half a band higher";
    EXPECT_EQ(b.waits.front(), variant == 1 ? 0 : 20);
  }
}

TEST(TextEffectTest, ATextWiderThanThePreviewIsClippedAtBothEdges) {
  const std::string text = "Nimbo DevoviVuviv Rarud Nimbo DevoviVuviv";
  const int tw = measureText(kScratchFont, text).width;
  ASSERT_GT(tw, 220);
  const int X = static_cast<int>(std::nearbyint(100 - tw / 2.0));
  ASSERT_LT(X, 0);
  for (std::size_t index = 0; index < kTextEffects.size(); ++index) {
    for (int variant = 0; variant < textEffectVariantCount(index); ++variant) {
      SCOPED_TRACE(nameOf(index, variant));
      Player player;
      const Played r = player.click(index, variant, text);
      EXPECT_EQ(r.persistent, kPicture);
      EXPECT_FALSE(inkBox(r.shown).empty());
      if (index == kFlyIn && variant == 0) {
        EXPECT_EQ(r.waits.size(),
                  static_cast<std::size_t>(X - static_cast<int>(std::nearbyint(-tw / 2.0)) + 1));
      }
      if (index == kFlyIn && variant == 2) {
        EXPECT_EQ(r.waits.size(), static_cast<std::size_t>(200 - X + 1));
      }
      if (index == kFlyIn || index == kAggregation) {
        const Box ink = inkBox(r.shown);
        EXPECT_EQ(ink.left, 0);
        EXPECT_EQ(ink.right, 199);
      }
    }
  }
}

TEST(TextEffectTest, AnIndexOutsideTheTableRunsNothing) {
  Player player;
  const ShadowRamp ramp = BuildShadowRamp(kBlack, kWhite, 1);
  EXPECT_FALSE(runTextEffectRoutine(7, 0, player.context, ramp, 1, "x"));
  EXPECT_EQ(player.recorder.clock().frameCount(), 0u);
}

}  // namespace
