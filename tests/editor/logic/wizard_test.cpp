/*
 * Tests Wizard's next and back steps through the editor's pages. Before next moves on, it checks
 * the images, background, transitions, interval and period; a refusal shows an Information message
 * and keeps CurrentStep. ScriptedPrompts supplies the Ok for each message the test expects. Going
 * back from the last step resets the ProgressDisplay, which waits on the recording clock.
 */
#include "editor/logic/wizard.h"

#include <gtest/gtest.h>

#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"

namespace {

struct Fixture {
  EditorProject project;
  OptionValues options;
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  ProgressDisplay progress{clock};
  Wizard wizard{project, options, prompts, progress};

  Fixture() {
    // Every transition and text-effect box starts checked, so a test fails only on the one check
    // it breaks.
    options.transitionChecks.assign(32, true);
    options.textEffectChecks.assign(7, true);
  }
  void addImages(int n) {
    for (int i = 0; i < n; ++i) project.addImage("/p/" + std::to_string(i) + ".jpg");
  }
  MessageRequest lastMessage() const { return prompts.messages().back(); }
};

// Builds the expected refusal: an "Information" title, the information icon and a single Ok
// button.
MessageRequest information(const std::string& text) {
  return {text, "Information", MessageIcon::Information, MessageButtons::Ok};
}

// One image is refused and CurrentStep stays 1. Adding two more lets next reach page 1. Back
// returns to step 1, where the bar offers About but not Back.
TEST(WizardTest, OneImageIsRefusedAndTwoGoOnAndBackAgain) {
  Fixture f;
  f.addImages(1);
  f.prompts.queueAnswer(Answer::Ok);
  EXPECT_FALSE(f.wizard.next());
  EXPECT_EQ(f.lastMessage(),
            information("Please add more images. Program requires at least two images in the "
                        "screen saver."));
  EXPECT_EQ(f.project.CurrentStep, 1);

  f.addImages(2);
  EXPECT_TRUE(f.wizard.next());
  EXPECT_EQ(f.wizard.page(), 1);
  EXPECT_EQ(f.wizard.commandBar(), (CommandBarState{true, false, true, false, true, true}));
  f.wizard.back();
  EXPECT_EQ(f.project.CurrentStep, 1);
  EXPECT_TRUE(f.wizard.commandBar().about);
  EXPECT_FALSE(f.wizard.commandBar().back);
  EXPECT_EQ(f.prompts.scriptProblems(), "");
}

// A picture background with no picture chosen is refused with this message.
TEST(WizardTest, APictureBackgroundNeedsAPicture) {
  Fixture f;
  f.addImages(2);
  f.project.Background = BackgroundKind::Picture;
  f.prompts.queueAnswer(Answer::Ok);
  EXPECT_FALSE(f.wizard.next());
  EXPECT_EQ(f.lastMessage(),
            information("Please select a background picture first since you select to use an "
                        "image as screen saver background."));
}

// Leaving step 1 stores the current caption text as ImageSlot(2)'s caption.
TEST(WizardTest, LeavingTheFirstStepCommitsTheImageSettings) {
  Fixture f;
  f.addImages(2);
  f.project.CurrentCaptionText = "All";
  EXPECT_TRUE(f.wizard.next());
  EXPECT_EQ(f.project.ImageSlot(2).caption, "All");
}

// The checks run in a fixed order: a transition must be chosen, then an interval entered, then a
// period. Each case passes the earlier checks and fails a later one. Ok is queued only when a
// message is expected, so an unexpected message would find no answer.
TEST(WizardTest, TheTransitionStepChecksInOrder) {
  struct Case {
    bool anyTransition;
    const char* seconds;
    const char* percent;
    const char* message;  // nullptr: goes on
  };
  const Case cases[] = {
      {false, "", "", "Please select at least one kind of transition effects !"},
      {true, "", "100", "Please input images display interval time !"},
      {true, "3", "", "Please input transition periods !"},
      {true, "3", "100", nullptr},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.addImages(2);
    f.project.CurrentStep = 3;
    if (!c.anyTransition) f.options.transitionChecks.assign(32, false);
    f.options.intervalSeconds = c.seconds;
    f.options.periodPercent = c.percent;
    if (c.message != nullptr) f.prompts.queueAnswer(Answer::Ok);
    EXPECT_EQ(f.wizard.next(), c.message == nullptr);
    if (c.message != nullptr) {
      EXPECT_EQ(f.lastMessage(), information(c.message));
      EXPECT_EQ(f.project.CurrentStep, 3);
    } else {
      EXPECT_EQ(f.project.CurrentStep, 4);
      EXPECT_EQ(f.wizard.commandBar(), (CommandBarState{true, false, false, true, true, false}));
    }
    EXPECT_EQ(f.prompts.scriptProblems(), "");
  }
}

// Showing 57.5 labels the bar "58%" and waits 20 on the clock. Back from step 4 returns to step 3,
// resets the label to "Progress" and the fraction to 0, and offers Preview again.
TEST(WizardTest, BackFromTheLastStepResetsTheProgress) {
  Fixture f;
  f.project.CurrentStep = 4;
  f.progress.show(57.5);
  EXPECT_EQ(f.progress.label(), "58%");
  EXPECT_EQ(f.clock.waits(), std::vector<std::int32_t>{20});
  f.wizard.back();
  EXPECT_EQ(f.project.CurrentStep, 3);
  EXPECT_EQ(f.progress.label(), "Progress");
  EXPECT_EQ(f.progress.fraction(), 0.0);
  EXPECT_TRUE(f.wizard.commandBar().preview);
}

}  // namespace
