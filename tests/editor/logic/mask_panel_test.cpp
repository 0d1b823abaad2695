/*
 * Checks MaskPanel's two ways of changing an EditorProject: select stores a clicked tile as the
 * current mask and returns whether the preview must be redrawn, and setApplyMaskToAll sets the
 * apply-to-all flag; both mark the project modified unless it is loading.
 */
#include "editor/logic/mask_panel.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskPanelTest, AClickedTileBecomesTheMaskAndRedrawsOnlyOneSelectedImage) {
  struct Case {
    int tile;
    int selectedImages;
    bool updating;  // the click comes from showing an image's values
    bool loading;
    int mask;
    bool redraw;
    bool modified;
  };
  // The mask is always stored, with tile 9 limited to 7 and -2 raised to 0. A redraw is returned
  // only for exactly one selected image while captions are not being updated. Modified is set only
  // when neither updating nor loading, so a click while loading redraws without marking a change.
  const Case cases[] = {
      {3, 1, false, false, 3, true, true},  {3, 2, false, false, 3, false, true},
      {3, 0, false, false, 3, false, true}, {3, 1, true, false, 3, false, false},
      {3, 1, false, true, 3, true, false},  {9, 1, false, false, 7, true, true},
      {-2, 1, false, false, 0, true, true},
  };
  for (const Case& c : cases) {
    EditorProject project;
    project.UpdatingCaptionControls = c.updating;
    project.Loading = c.loading;
    MaskPanel panel;
    EXPECT_EQ(panel.select(c.tile, project, c.selectedImages), c.redraw)
        << c.tile << " " << c.selectedImages << " " << c.updating << c.loading;
    EXPECT_EQ(panel.selected(), c.mask);
    EXPECT_EQ(project.CurrentMask, c.mask);
    EXPECT_EQ(project.Modified, c.modified) << c.tile << " " << c.updating << c.loading;
  }
}

TEST(MaskPanelTest, TheApplyToAllBoxSetsItsFlagAndMarksTheProjectUnlessLoading) {
  for (const bool loading : {false, true}) {
    for (const bool on : {false, true}) {
      EditorProject project;
      // The flag starts as the opposite of on, so each call makes a real change the test can see.
      project.ApplyMaskToAll = !on;
      project.Loading = loading;
      MaskPanel::setApplyMaskToAll(project, on);
      EXPECT_EQ(project.ApplyMaskToAll, on);
      EXPECT_EQ(project.Modified, !loading);
    }
  }
}

}  // namespace
