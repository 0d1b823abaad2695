/*
 * Tests the background panel handlers, which change the project directly and ask the user through
 * prompts. The swatch dispatches on the background kind: the solid colour and gradient kinds open
 * a colour dialog, while a picture background opens a file dialog that starts in the folder passed
 * in. ScriptedPrompts answers each dialog from values queued beforehand and records every request,
 * so the tests check both what was asked and what was stored.
 */
#include "editor/logic/background_panel.h"

#include <gtest/gtest.h>

#include "platform/prompts/scripted_prompts.h"

namespace {

TEST(BackgroundPanelTest, ChoosingAKindMarksTheProjectUnlessItIsLoading) {
  // Both Loading values are tried: the kind is always stored, and Modified is set only when not
  // loading.
  for (const bool loading : {false, true}) {
    EditorProject project;
    project.Loading = loading;
    chooseBackgroundKind(project, BackgroundKind::Gradient);
    EXPECT_EQ(project.Background, BackgroundKind::Gradient);
    EXPECT_EQ(project.Modified, !loading);
  }
}

TEST(BackgroundPanelTest, TheSwatchAsksForAColourUnlessTheBackgroundIsAPicture) {
  for (const BackgroundKind kind : {BackgroundKind::SolidColour, BackgroundKind::Gradient}) {
    EditorProject project;
    project.Background = kind;
    project.BackgroundColor = 0x102030;
    ScriptedPrompts prompts;
    prompts.queueColour(0x00AA00);
    // The start folder is passed here as well but is only checked for the picture dialog.
    EXPECT_EQ(chooseBackgroundSwatch(project, prompts, "/start/"),
              BackgroundSwatchChoice::NewColour);
    ASSERT_EQ(prompts.colourDialogs().size(), 1u);
    EXPECT_EQ(prompts.colourDialogs()[0].initial, 0x102030);
    EXPECT_TRUE(prompts.colourDialogs()[0].fullOpen);
    EXPECT_EQ(project.BackgroundColor, 0x00AA00);
    EXPECT_EQ(project.Background, kind);
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(prompts.scriptProblems(), "");
  }
}

TEST(BackgroundPanelTest, WithAPictureBackgroundTheSwatchAsksForAPicture) {
  EditorProject project;
  project.Background = BackgroundKind::Picture;
  project.BackgroundPicture = "/old.bmp";
  ScriptedPrompts prompts;
  prompts.queueFiles({"/pictures/sea.jpg"});
  EXPECT_EQ(chooseBackgroundSwatch(project, prompts, "/start/"),
            BackgroundSwatchChoice::NewPicture);
  ASSERT_EQ(prompts.fileDialogs().size(), 1u);
  const FileDialogRequest asked = prompts.fileDialogs()[0];
  EXPECT_EQ(asked.title, "Select BackGround Picture");
  ASSERT_EQ(asked.filters.size(), 1u);
  EXPECT_EQ(asked.filters[0].description, "Images(*.BMP,*.JPG,*.GIF)");
  // The filter's patterns are given exactly as they appear here, mixed case included.
  EXPECT_EQ(asked.filters[0].patterns, "*.BMP;*.Jpg;*.Gif");
  EXPECT_EQ(asked.startFolder, "/start/");
  EXPECT_EQ(asked.preview, FilePreview::Image);
  EXPECT_EQ(asked.rememberAs, RememberedFolder::Pictures);
  EXPECT_EQ(project.BackgroundPicture, "/pictures/sea.jpg");
  EXPECT_TRUE(project.Modified);
  EXPECT_TRUE(prompts.colourDialogs().empty());
  EXPECT_EQ(prompts.scriptProblems(), "");
}

TEST(BackgroundPanelTest, ACancelledSwatchDialogChangesNothingButStillMarksTheProject) {
  for (const BackgroundKind kind : {BackgroundKind::SolidColour, BackgroundKind::Picture}) {
    EditorProject project;
    project.Background = kind;
    project.BackgroundColor = 0x102030;
    project.BackgroundPicture = "/old.bmp";
    ScriptedPrompts prompts;
    prompts.queueCancel();
    // A cancel returns None and keeps both old values, yet Modified is still set.
    EXPECT_EQ(chooseBackgroundSwatch(project, prompts, "/start/"), BackgroundSwatchChoice::None);
    EXPECT_EQ(project.BackgroundColor, 0x102030);
    EXPECT_EQ(project.BackgroundPicture, "/old.bmp");
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(prompts.scriptProblems(), "");
  }
}

TEST(BackgroundPanelTest, TheGradientSwatchTakesAColourWithoutMarkingTheProject) {
  EditorProject project;
  project.GradientFromColor = 0x0000FF;
  ScriptedPrompts prompts;
  prompts.queueColour(0x00FF00);
  // The gradient swatch returns true when a colour is chosen and false on cancel, and never sets
  // Modified.
  EXPECT_TRUE(chooseGradientFromColour(project, prompts));
  ASSERT_EQ(prompts.colourDialogs().size(), 1u);
  EXPECT_EQ(prompts.colourDialogs()[0].initial, 0x0000FF);
  EXPECT_TRUE(prompts.colourDialogs()[0].fullOpen);
  EXPECT_EQ(project.GradientFromColor, 0x00FF00);
  EXPECT_FALSE(project.Modified);

  prompts.queueCancel();
  EXPECT_FALSE(chooseGradientFromColour(project, prompts));
  EXPECT_EQ(project.GradientFromColor, 0x00FF00);
  EXPECT_EQ(prompts.scriptProblems(), "");
}

}  // namespace
