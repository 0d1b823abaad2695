/*
 * Tests the caption panel handlers, which update the project and return whether the caption must
 * be redrawn. UpdatingCaptionControls marks the window filling the controls from an image, and
 * while it is set, typed or chosen values are not taken. CaptionRefresh counts ticks only while
 * the caption box has focus and redraws on every eighth tick when the typed text differs from the
 * drawn text.
 */
#include "editor/logic/caption_panel.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptionPanelTest, ATypedCaptionIsTakenAndRedrawnOnlyWhenItDiffersFromTheDrawnOne) {
  struct Case {
    bool updating;  // the window is showing an image's values
    bool loading;
    const char* typed;
    const char* drawn;
    const char* current;  // CurrentCaptionText afterwards
    bool modified;
    bool redraw;
  };
  // For example, "Sea" typed over an empty drawing is taken, marks the project and redraws; typed
  // while updating, it leaves "Old" in place.
  const Case cases[] = {
      {false, false, "Sea", "", "Sea", true, true},
      {false, false, "Sea", "Sea", "Sea", true, false},
      {false, true, "Sea", "", "Sea", false, true},
      {true, false, "Sea", "", "Old", false, false},
  };
  for (const Case& c : cases) {
    EditorProject project;
    project.CurrentCaptionText = "Old";
    project.UpdatingCaptionControls = c.updating;
    project.Loading = c.loading;
    EXPECT_EQ(editCaption(project, c.typed, c.drawn), c.redraw) << c.typed << "/" << c.drawn;
    EXPECT_EQ(project.CurrentCaptionText, c.current);
    EXPECT_EQ(project.Modified, c.modified);
  }
}

TEST(CaptionPanelTest, ALocationChosenByTheUserIsTakenAndRedrawn) {
  EditorProject project;
  EXPECT_TRUE(chooseCaptionPosition(project, 3));
  EXPECT_EQ(project.CurrentCaptionPosition, 3);
  EXPECT_TRUE(project.Modified);

  EditorProject showing;
  showing.UpdatingCaptionControls = true;
  // The default position is read first so the unchanged value can be checked.
  const std::int32_t before = showing.CurrentCaptionPosition;
  EXPECT_FALSE(chooseCaptionPosition(showing, 3));
  EXPECT_EQ(showing.CurrentCaptionPosition, before);
  EXPECT_FALSE(showing.Modified);
}

TEST(CaptionPanelTest, TheApplyToAllBoxesSetTheirFlagAndMarkTheProject) {
  for (const bool on : {false, true}) {
    EditorProject project;
    project.ApplyCaptionToAll = !on;
    setApplyCaptionToAll(project, on);
    EXPECT_EQ(project.ApplyCaptionToAll, on);
    EXPECT_TRUE(project.Modified);
  }
}

TEST(CaptionPanelTest, TheRefreshRedrawsOnEveryEighthTickWhileTheBoxHasTheFocus) {
  EditorProject project;
  project.CurrentCaptionText = "Typed";
  CaptionRefresh refresh;
  project.CaptionHasFocus = false;
  // Ticks without focus never redraw and do not advance the count.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(refresh.tick(project, "Drawn")) << "without focus";

  project.CaptionHasFocus = true;
  std::vector<int> redrawn;
  for (int i = 1; i <= 24; ++i) {
    if (refresh.tick(project, "Drawn")) redrawn.push_back(i);
  }
  EXPECT_EQ(redrawn, (std::vector<int>{8, 16, 24})) << "ticks without focus do not count";

  // The eighth tick restarts the count even when there is nothing new to draw, so the next redraw
  // comes eight ticks later.
  for (int i = 1; i <= 8; ++i) {
    EXPECT_FALSE(refresh.tick(project, "Typed")) << "nothing new to draw, tick " << i;
  }
  for (int i = 1; i < 8; ++i) EXPECT_FALSE(refresh.tick(project, "Drawn")) << i;
  EXPECT_TRUE(refresh.tick(project, "Drawn")) << "the count restarted after the eighth tick";
}

}  // namespace
