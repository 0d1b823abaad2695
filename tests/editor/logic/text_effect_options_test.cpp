/*
 * Tests the handlers of the text-effect options page. Each one copies a value from OptionValues
 * into EditorProject and sets Modified unless the project is Loading. The colour and font dialogs
 * are answered by ScriptedPrompts, which records each request it was given. RecordingFrameClock
 * counts the event runs each dialog queues, and EffectSurfaces show which preview surfaces take
 * the chosen font face.
 */
#include "editor/logic/text_effect_options.h"

#include <gtest/gtest.h>

#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"

namespace {

// toggleShadow copies the box's state into UseShadow. It sets ShadowDepth to 4 when the shadow is
// on and to 1 when it is off. Modified is set only while the project is not loading.
TEST(TextEffectPageTest, TheShadowBoxSetsTheShadowAndItsDepth) {
  EditorProject project;
  OptionValues options;
  options.useShadow = false;
  toggleShadow(project, options);
  EXPECT_FALSE(project.UseShadow);
  EXPECT_EQ(project.ShadowDepth, 1);
  EXPECT_TRUE(project.Modified);
  options.useShadow = true;
  project.Loading = true;
  project.Modified = false;
  toggleShadow(project, options);
  EXPECT_TRUE(project.UseShadow);
  EXPECT_EQ(project.ShadowDepth, 4);
  EXPECT_FALSE(project.Modified) << "not while loading";
}

// With the shadow off, the swatch asks nothing, marks nothing and queues no event run.
TEST(TextEffectPageTest, TheShadowSwatchOpensNothingWhileTheShadowIsOff) {
  EditorProject project;
  OptionValues options;
  options.useShadow = false;
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  chooseShadowColour(project, options, prompts, clock);
  EXPECT_TRUE(prompts.questions().empty());
  EXPECT_FALSE(project.Modified);
  EXPECT_EQ(clock.pendingEventRuns(), 0u);
}

// The dialog opens fully, starts on the option's current colour and shows every custom colour as
// black. A chosen colour goes into both the option and the project and marks a change.
TEST(TextEffectPageTest, TheShadowSwatchTakesTheChosenColour) {
  EditorProject project;
  OptionValues options;
  options.shadowColour = 0x123456;
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  prompts.queueColour(0x00AA00);
  chooseShadowColour(project, options, prompts, clock);
  ASSERT_EQ(prompts.colourDialogs().size(), 1u);
  const ColourRequest asked = prompts.colourDialogs()[0];
  EXPECT_EQ(asked.initial, 0x123456);
  EXPECT_TRUE(asked.fullOpen);
  for (Colour custom : asked.customColours) EXPECT_EQ(custom, kBlack);
  EXPECT_EQ(options.shadowColour, 0x00AA00);
  EXPECT_EQ(project.ShadowColor, 0x00AA00);
  EXPECT_TRUE(project.Modified);
  // Every use of the dialog queues one event run, whether a colour is chosen or not, so the count
  // here is 1 and reaches 2 after the cancel below.
  EXPECT_EQ(clock.pendingEventRuns(), 1u);

  project.Modified = false;
  // A cancel keeps the last colour and leaves Modified false.
  prompts.queueCancel();
  chooseShadowColour(project, options, prompts, clock);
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
  // In these cases key codes 96 to 105 are the keypad's digits and 106 lies just past them, so a
  // key passes only if it is a digit or a keypad digit. Any other key resets both the box and
  // DisplayEvery to "7".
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
    // Each case starts from a fresh project whose DisplayEvery is "5", so the empty-box case can
    // show that nothing changed.
    EditorProject project;
    project.DisplayEvery = "5";
    OptionValues options;
    options.displayEvery = c.box;
    editDisplayEvery(project, options, c.key);
    EXPECT_EQ(options.displayEvery, c.boxAfter);
    EXPECT_EQ(project.DisplayEvery, c.displayEvery);
    EXPECT_EQ(project.Modified, c.modified);
  }
}

// Only the spaces at the end are removed: the leading spaces stay, the line break stays, and the
// tab in front of the last spaces stays. A text of nothing but spaces becomes empty.
TEST(TextEffectPageTest, ThePhraseBoxKeepsItsTextWithoutTrailingSpaces) {
  EditorProject project;
  OptionValues options;
  options.phraseText = "  First\r\nSecond line  \t  ";
  editPhrases(project, options);
  EXPECT_EQ(project.PhraseText, "  First\r\nSecond line  \t");
  EXPECT_TRUE(project.Modified);
  options.phraseText = "   ";
  editPhrases(project, options);
  EXPECT_EQ(project.PhraseText, "");
}

}  // namespace

namespace {

// The request carries the project's size times ten as tenths of a point. The weight is 700 when
// the font is bold and 400 when it is not. The dialog is limited to 10 to 50 points and to
// TrueType faces. A stored size of 5, below that limit, is still passed through unchanged as 50
// tenths.
TEST(TextEffectPageTest, TheFontDialogOpensOnTheProjectsFontWithinTenToFiftyPoints) {
  struct Case {
    std::int32_t size;
    bool bold;
    int heightPixels;  // 1.3 times the size, rounded half to even
    int weight;
  };
  const Case cases[] = {
      {24, false, 31, 400},                      // 31.2
      {10, true, 13, 700},  {5, false, 6, 400},  // 6.5 rounds to even
      {15, false, 20, 400},                      // 19.5 rounds to even
      {50, true, 65, 700},
  };
  for (const Case& c : cases) {
    EditorProject project;
    project.FontName = "DejaVu Serif";
    project.FontSize = c.size;
    project.FontBold = c.bold;
    project.FontColor = 0x00FFFF;
    const FontRequest asked = fontSettingRequest(project);
    EXPECT_EQ(asked.face, "DejaVu Serif");
    EXPECT_EQ(asked.heightPixels, c.heightPixels) << c.size;
    EXPECT_EQ(asked.pointSizeTenths, c.size * 10);
    EXPECT_EQ(asked.weight, c.weight);
    EXPECT_EQ(asked.colour, 0x00FFFF);
    EXPECT_EQ(asked.minPointSize, 10);
    EXPECT_EQ(asked.maxPointSize, 50);
    EXPECT_TRUE(asked.trueTypeOnly);
    EXPECT_TRUE(asked.effects);
  }
}

// The tenths are divided by ten and the remainder is dropped, so 125 and 129 both give 12 and 500
// gives 50. Bold is set only for a weight of exactly 700, so 600 and 800 are not bold. Faces are
// cut to 79 characters: 100 'f's become 79, and the accented face of 81 characters keeps its first
// 78 'a's and the whole é.
TEST(TextEffectPageTest, AChosenFontTakesWholePointsBoldOnlyAt700AndAFaceOf79Characters) {
  struct Case {
    FontChoice chosen;
    const char* face;
    std::int32_t size;
    bool bold;
  };
  const std::string longFace(100, 'f');
  // "é" is one character of two bytes: the limit counts characters.
  const std::string accented = std::string(78, 'a') + "\xC3\xA9" + "zz";
  const Case cases[] = {
      {{"Serif", 125, 700, 0x0000FF}, "Serif", 12, true},
      {{"Serif", 129, 600, 0x0000FF}, "Serif", 12, false},
      {{"Serif", 500, 800, 0x0000FF}, "Serif", 50, false},
      {{longFace, 100, 400, 0x0000FF}, nullptr, 10, false},
      {{accented, 100, 400, 0x0000FF}, nullptr, 10, false},
  };
  for (const Case& c : cases) {
    EditorProject project;
    applyChosenFont(project, c.chosen);
    // Cases with a null face expect the 79-character cut of whichever long face they passed in.
    const std::string face = c.face != nullptr           ? std::string(c.face)
                             : c.chosen.face == longFace ? std::string(79, 'f')
                                                         : std::string(78, 'a') + "\xC3\xA9";
    EXPECT_EQ(project.FontName, face);
    EXPECT_EQ(project.FontSize, c.size) << c.chosen.pointSizeTenths;
    EXPECT_EQ(project.FontBold, c.bold) << c.chosen.weight;
    EXPECT_EQ(project.FontColor, 0x0000FF);
  }
}

// A chosen font goes into the project: 180 tenths become 18 points and weight 700 becomes bold.
// Only the face is copied to the shown and scratch surfaces, so their other settings stay. The
// composition surface is not touched.
TEST(TextEffectPageTest, FontSettingGivesThePreviewTheProjectsFaceEvenWhenCancelled) {
  EditorProject project;
  EffectSurfaces surfaces;
  TextFont sized = surfaces.shownSurface.font();
  sized.pointSize = 30;
  surfaces.shownSurface.setFont(sized);
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  prompts.queueFont({"DejaVu Sans Mono", 180, 700, 0x00FF00});
  chooseFont(project, surfaces, prompts, clock);
  EXPECT_EQ(prompts.fontDialogs().size(), 1u);
  EXPECT_EQ(project.FontName, "DejaVu Sans Mono");
  EXPECT_EQ(project.FontSize, 18);
  EXPECT_TRUE(project.FontBold);
  EXPECT_EQ(surfaces.shownSurface.font().face, "DejaVu Sans Mono");
  EXPECT_EQ(surfaces.scratchSurface.font().face, "DejaVu Sans Mono");
  EXPECT_EQ(surfaces.shownSurface.font().pointSize, 30) << "only the face changes";
  EXPECT_EQ(surfaces.compositionSurface.font().face, "Tahoma")
      << "the composition surface keeps its own";
  EXPECT_TRUE(project.Modified);
  EXPECT_EQ(clock.pendingEventRuns(), 1u);

  // After a cancel, both surfaces are still reset to the project's current face, "Serif". While
  // loading, this marks no change.
  project.FontName = "Serif";
  project.Modified = false;
  project.Loading = true;
  prompts.queueCancel();
  chooseFont(project, surfaces, prompts, clock);
  EXPECT_EQ(surfaces.shownSurface.font().face, "Serif");
  EXPECT_EQ(surfaces.scratchSurface.font().face, "Serif");
  EXPECT_FALSE(project.Modified) << "not while loading";

  // Outside loading too, a cancel leaves Modified false.
  project.Loading = false;
  prompts.queueCancel();
  chooseFont(project, surfaces, prompts, clock);
  EXPECT_FALSE(project.Modified) << "a cancelled font dialog is not a change";
  EXPECT_EQ(prompts.scriptProblems(), "");
}

}  // namespace
