// A click on the text-effect list: the variant counters, the busy flag, the depth of the
// layers and the display's drawing mode around the effect.

#include "editor/logic/text_effect_preview.h"

#include <gtest/gtest.h>

#include "tests/engine/text_effects/text_effect_harness.h"

namespace {

using namespace text_effect_test;

// Row indices in kTextEffects, as the list shows them.
constexpr std::size_t kFlyIn = 0;
constexpr std::size_t kHelicalDisplay = 6;

// Every entry but Aggregation ends with its variant count in brackets, and Aggregation counts as
// one. Together: 4 + 4 + 3 + 4 + 1 + 4 + 2 = 22.
TEST(TextEffectTableTest, ListsTheSevenEffectsAsTheListShowsThem) {
  const char* texts[] = {"Fly In(4)",         "Step Fly In(4)", "Stretch Display(3)",
                         "Drop Display(4)",   "Aggregation",    "Letter-for-Letter(4)",
                         "Helical Display(2)"};
  const int variants[] = {4, 4, 3, 4, 1, 4, 2};
  int total = 0;
  for (std::size_t i = 0; i < kTextEffects.size(); ++i) {
    EXPECT_EQ(kTextEffects[i].listText, texts[i]);
    EXPECT_EQ(textEffectVariantCount(i), variants[i]);
    total += textEffectVariantCount(i);
  }
  EXPECT_EQ(total, 22);
}

// Fly In's variant, told by the direction its text moves between two early frames.
int flyInVariant(Player& player) {
  // Only frames 40 and 41 are kept. The step between their ink boxes gives the variant: right edge
  // one further with the same top is 0, bottom one lower is 1, left edge one back with the same
  // top is 2, and top one higher is 3. Any other step gives -1.
  player.keep = {40, 41};
  const Played r = player.click(kFlyIn);
  const Box a = inkBox(r.frames.at(40));
  const Box b = inkBox(r.frames.at(41));
  if (b.right == a.right + 1 && b.top == a.top) return 0;
  if (b.bottom == a.bottom + 1) return 1;
  if (b.left == a.left - 1 && b.top == a.top) return 2;
  if (b.top == a.top - 1) return 3;
  return -1;
}

// Fly In has four variants, so the fifth click wraps back to variant 0.
TEST(TextEffectPreviewTest, RepeatedClicksShowTheVariantsInTurn) {
  Player player;
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) shown.push_back(flyInVariant(player));
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0}));
}

// The helical click advances Fly In's counter too, so the next Fly In plays variant 2 instead of
// 1. A counter wraps to 0 only when it has reached its count at the start of a click. That is why
// the 4- and 3-counters read 3 after three clicks, while the 2-counter, already at 2, wrapped and
// read 1.
TEST(TextEffectPreviewTest, AnyEffectAdvancesEveryCounter) {
  Player player;
  EXPECT_EQ(flyInVariant(player), 0);
  player.keep = {0};
  const Played helical = player.click(kHelicalDisplay);
  EXPECT_EQ(flyInVariant(player), 2);
  // The helical display played variant 1: its speck starts at the right end of the top edge.
  const Box speck = inkBox(helical.frames.at(0));
  EXPECT_EQ(speck.right, 199);
  const VariantCounters& counters = player.preview.counters();
  EXPECT_EQ(counters.VariantCycle4, 3);
  EXPECT_EQ(counters.VariantCycle2, 1) << "2 started again at 0 before the third click";
  EXPECT_EQ(counters.VariantCycle3, 3);
}

// While the preview plays, the project's ShadowDepth reads 3, one below the stored 4, and it is
// put back afterwards. The ramp runs from 0x555555 to white over three layers.
TEST(TextEffectPreviewTest, AShadowedPreviewDrawsThreeLayersAndKeepsTheStoredDepth) {
  Player player;
  ASSERT_EQ(player.project.ShadowDepth, 4);
  int depthDuring = 0;
  player.duringWait = [&](std::size_t) { depthDuring = player.project.ShadowDepth; };
  player.click(kFlyIn);
  EXPECT_EQ(depthDuring, 3);
  EXPECT_EQ(player.project.ShadowDepth, 4);
  EXPECT_EQ(player.preview.shadowRamp().depth(), 3);
  EXPECT_EQ(player.preview.shadowRamp().colour(0), 0x555555);
  EXPECT_EQ(player.preview.shadowRamp().colour(2), kWhite);

  // With the shadow off, the ramp is a single white layer and the stored depth of 1 is unchanged.
  player.project.UseShadow = false;
  player.project.ShadowDepth = 1;
  const Played plain = player.click(kFlyIn);
  EXPECT_EQ(player.project.ShadowDepth, 1);
  EXPECT_EQ(player.preview.shadowRamp().depth(), 1);
  EXPECT_EQ(player.preview.shadowRamp().colour(0), kWhite);
  // Without a shadow the text is white and its antialiased edges: no layer of grey stands alone.
  bool white = false;
  // The scan covers the whole 200 x 150 picture, looking for at least one pure white pixel.
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) white = white || plain.shown.pixel(x, y) == pixelOf(kWhite);
  }
  EXPECT_TRUE(white);
}

// At frame 3 the preview is busy. A second click then draws no frame and advances no counter, but
// it still sets Modified. Once the preview ends, the busy flag is clear again and the 4-counter
// has moved only once.
TEST(TextEffectPreviewTest, AClickDuringAPreviewStartsNothingButMarksTheProjectModified) {
  Player player;
  bool busyDuring = false;
  std::size_t nestedAt = 0;
  player.duringWait = [&](std::size_t frame) {
    if (frame != 3) return;
    busyDuring = player.preview.FontPreviewBusy();
    player.project.Modified = false;
    nestedAt = player.recorder.clock().frameCount();
    player.preview.click(kHelicalDisplay);
    EXPECT_EQ(player.recorder.clock().frameCount(), nestedAt) << "no nested preview";
    EXPECT_TRUE(player.project.Modified);
  };
  player.click(kFlyIn);
  EXPECT_TRUE(busyDuring);
  EXPECT_FALSE(player.preview.FontPreviewBusy());
  EXPECT_EQ(player.preview.counters().VariantCycle4, 1) << "advanced once";
}

TEST(TextEffectPreviewTest, NothingHappensWhileLoadingOrSelectingInBulk) {
  for (int which = 0; which < 2; ++which) {
    Player player;
    (which == 0 ? player.project.Loading : player.project.BulkSelecting) = true;
    const Played r = player.click(kFlyIn);
    EXPECT_TRUE(r.waits.empty());
    EXPECT_FALSE(player.project.Modified);
    EXPECT_EQ(player.preview.counters().VariantCycle4, 0);
  }
}

// The shown surface starts at 9 points, but the display draws at 10.5, the scratch surface's size.
// The text stays after the effect until a repaint brings back kPicture.
TEST(TextEffectPreviewTest, TheDisplayTakesTheScratchsSizeAndShowsTheTextUntilRepainted) {
  Player player;
  ASSERT_EQ(player.surfaces.shownSurface.font().pointSize, 9);
  const Played r = player.click(kFlyIn);
  EXPECT_EQ(r.displayPointSize, 10.5);
  EXPECT_TRUE(player.project.Modified);
  EXPECT_TRUE(r.displayPersistent);
  EXPECT_NE(r.shown, kPicture);
  EXPECT_EQ(r.afterRepaint, kPicture);
  // The next preview repaints before it starts: the previous text is gone from its first frame.
  player.keep = {0};
  const Played next = player.click(kFlyIn);  // variant 1, from the top
  const Box first = inkBox(next.frames.at(0));
  EXPECT_LT(first.bottom, 30) << "only the new text, above the middle";
}

TEST(TextEffectPreviewTest, DrawsInTheProjectsFaceWhenItCameFromAProjectFile) {
  Player player;
  Player opened;
  // FontName is set directly rather than through the font dialog, yet a click still gives both
  // surfaces that face.
  opened.project.FontName = "DejaVu Serif";  // as reading a project file leaves it
  opened.keep = player.keep = {10};
  const Played usual = player.click(kFlyIn, 0);
  const Played serif = opened.click(kFlyIn, 0);
  EXPECT_EQ(opened.surfaces.scratchSurface.font().face, "DejaVu Serif");
  EXPECT_EQ(opened.surfaces.shownSurface.font().face, "DejaVu Serif");
  EXPECT_NE(serif.frames.at(10), usual.frames.at(10)) << "the text is drawn in another face";
}

}  // namespace
