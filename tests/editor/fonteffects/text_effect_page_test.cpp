/*
 * Tests the text-effect option handlers, free functions that take the project, a plain
 * OptionControls struct and, for the shadow swatch, scripted prompts and a recording clock. The
 * handlers copy control values into the project and set Modified, and the cases pin down the
 * exceptions: while Loading, when the shadow is off, on a cancelled dialog and on an empty loop
 * box. The loop box cases table which key codes count as digits and show the fallback value 7 that
 * any other key restores.
 */
#include "editor/fonteffects/text_effect_page.h"

#include <gtest/gtest.h>

#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"

namespace {

TEST(TextEffectPageTest, TheShadowBoxSetsTheShadowAndItsDepth) {
  DevoviVuvivProject project;
  OptionControls controls;
  controls.ChkShadow = false;
  // An unchecked box gives depth 1 and a checked one depth 4.
  chkShadowClick(project, controls);
  EXPECT_FALSE(project.UseShadow);
  EXPECT_EQ(project.ShadowDepth, 1);
  EXPECT_TRUE(project.Modified);
  controls.ChkShadow = true;
  // While Loading the values still change, but Modified stays false.
  project.Loading = true;
  project.Modified = false;
  chkShadowClick(project, controls);
  EXPECT_TRUE(project.UseShadow);
  EXPECT_EQ(project.ShadowDepth, 4);
  EXPECT_FALSE(project.Modified) << "not while loading";
}

TEST(TextEffectPageTest, TheShadowSwatchOpensNothingWhileTheShadowIsOff) {
  DevoviVuvivProject project;
  OptionControls controls;
  controls.ChkShadow = false;
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  // With the shadow off the swatch opens no dialog, marks nothing and queues no event run.
  lblShadowColorClick(project, controls, prompts, clock);
  EXPECT_TRUE(prompts.questions().empty());
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(clock.pendingEventRuns(), 0u);
}

TEST(TextEffectPageTest, TheShadowSwatchTakesTheChosenColour) {
  DevoviVuvivProject project;
  OptionControls controls;
  controls.LblShadowColor = 0x123456;
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  // The queued colour answers the next colour dialog.
  prompts.queueColour(0x00AA00);
  lblShadowColorClick(project, controls, prompts, clock);
  ASSERT_EQ(prompts.colourDialogs().size(), 1u);
  const ColourRequest asked = prompts.colourDialogs()[0];
  EXPECT_EQ(asked.initial, 0x123456);
  EXPECT_TRUE(asked.fullOpen);
  // The dialog is offered custom colours that are all black.
  for (Colour custom : asked.customColours) EXPECT_EQ(custom, kBlack);
  EXPECT_EQ(controls.LblShadowColor, 0x00AA00);
  EXPECT_EQ(project.ShadowColor, 0x00AA00);
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(clock.pendingEventRuns(), 1u);

  project.Modified = false;
  // A cancel keeps the colour and leaves Modified false, yet one more event run is still queued.
  prompts.queueCancel();
  lblShadowColorClick(project, controls, prompts, clock);
  EXPECT_EQ(project.ShadowColor, 0x00AA00);
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(clock.pendingEventRuns(), 2u);
  EXPECT_EQ(prompts.scriptProblems(), "");
}

TEST(TextEffectPageTest, DisplayEveryTakesDigitsAndPutsSevenBackForAnyOtherKey) {
  struct Case {
    const char* box;  // the box's text after the key
    int key;
    const char* boxAfter;
    const char* displayEvery;
    bool modified;
  };
  // Keys in the digit ranges keep the box and store its text trimmed; any other key, including
  // Backspace and the arrows, resets both to 7; Backspace that leaves the box empty changes
  // nothing.
  const Case cases[] = {
      {"12", '2', "12", "12", true},
      {" 12 ", 98, " 12 ", "12", true},  // keypad 2; spaces around are dropped
      {"1a", 'A', "7", "7", true},
      {"1", 8, "7", "7", true},    // Backspace on "12" leaving "1"
      {"12", 37, "7", "7", true},  // left arrow
      {"", 8, "", "5", false},     // deleting the last character: nothing happens
      {"3", 105, "3", "3", true},  // keypad 9 ends the keypad's digits
      {"3", 106, "7", "7", true},  // keypad '*' is not a digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.box << "\" key " << c.key);
    DevoviVuvivProject project;
    project.DisplayEvery = "5";
    OptionControls controls;
    controls.TxtLoop = c.box;
    txtLoopKeyUp(project, controls, c.key);
    EXPECT_EQ(controls.TxtLoop, c.boxAfter);
    EXPECT_EQ(project.DisplayEvery, c.displayEvery);
    EXPECT_EQ(project.Modified, c.modified);
  }
}

TEST(TextEffectPageTest, ThePhraseBoxKeepsItsTextWithoutTrailingSpaces) {
  DevoviVuvivProject project;
  OptionControls controls;
  controls.TxtPhrase = "  First\r\nSecond line  \t  ";
  // Only trailing whitespace is cut; leading spaces and the line break inside the text are kept.
  txtPhraseChange(project, controls);
  EXPECT_EQ(project.PhraseText, "  First\r\nSecond line  \t");
  EXPECT_TRUE(project.Modified);
  controls.TxtPhrase = "   ";
  // A box of only spaces leaves an empty phrase.
  txtPhraseChange(project, controls);
  EXPECT_EQ(project.PhraseText, "");
}

}  // namespace
