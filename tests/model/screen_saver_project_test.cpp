/*
 * Checks ScreenSaverProject, which keeps one media list of images and music, a settings slot per
 * image addressed by image ordinal from 1, and the current caption, position and mask shown for
 * the selection. It also holds the options it exchanges with OptionValues. Selection changes go
 * through the select helper, so a commit always precedes loading the new slot. Other tests cover
 * music detection, duplicate paths, removing and replacing entries, phrase splitting, and the
 * conversions ApplyOptions and GatherOptions make, including the inverted scroll bars.
 */
#include "model/screen_saver_project.h"

#include <gtest/gtest.h>

namespace {

// Selects list entry `position` the way the media list does: the current values are committed
// into the previously selected images, then the new image's settings become the current ones.
void select(ScreenSaverProject& project, std::int32_t position) {
  // The commit runs while SelectedImages still names the old selection, so the current values go
  // to the image being left, not the one chosen.
  project.CommitImageSettings();
  project.SelectedImages = {position};
  // MediaItems positions count music too, from 0; imageOrdinalOf turns one into the image ordinal,
  // from 1, that ImageSlot takes.
  const ImageSettings& slot = project.ImageSlot(
      project.imageOrdinalOf(project.MediaItems()[static_cast<std::size_t>(position)]));
  project.CurrentCaptionText = slot.caption;
  project.CurrentCaptionPosition = slot.position;
  project.CurrentMask = slot.mask;
}

// Only the last three characters count, in any case: "x.midi" ends in "idi" and fails, a bare
// "mp3" passes and "p3" is too short.
TEST(ScreenSaverProjectTest, ClassifiesMusicByTheLastThreeCharacters) {
  struct Case {
    const char* path;
    bool music;
  };
  const Case cases[] = {{"/a/song.mp3", true}, {"/a/SONG.Wav", true},   {"/a/tune.mid", true},
                        {"/a/x.midi", false},  {"/a/photo.jpg", false}, {"mp3", true},
                        {"/a/mp3", true},      {"p3", false},           {"/a/noext", false}};
  for (const Case& c : cases) EXPECT_EQ(isMusicPath(c.path), c.music) << c.path;
}

// ImageSlot answers 0 and 1 with default settings even with no images, and {-1} stands for no
// selection.
TEST(ScreenSaverProjectTest, NoImagesMeansOneEmptySlot) {
  ScreenSaverProject project;
  EXPECT_EQ(project.ImageCount(), 0);
  EXPECT_EQ(project.ImageSlot(0), ImageSettings{});
  EXPECT_EQ(project.ImageSlot(1), ImageSettings{});
  EXPECT_EQ(project.SelectedImages, std::vector<std::int32_t>{-1});
}

// Both apply-to-all flags start checked, so the first image copies the current values; with both
// cleared the second gets an empty caption, kBottomRight and mask 0.
TEST(ScreenSaverProjectTest, NewSlotTakesCurrentValuesOnlyWhereApplyToAllIsChecked) {
  ScreenSaverProject project;
  project.CurrentCaptionText = "Hello";
  project.CurrentCaptionPosition = kCenter;
  project.CurrentMask = 4;
  ASSERT_TRUE(project.addImage("/p/a.jpg"));
  EXPECT_EQ(project.ImageSlot(1), (ImageSettings{"/p/a.jpg", "Hello", kCenter, 4}));

  project.ApplyCaptionToAll = false;
  project.ApplyMaskToAll = false;
  ASSERT_TRUE(project.addImage("/p/b.jpg"));
  EXPECT_EQ(project.ImageSlot(2), (ImageSettings{"/p/b.jpg", "", kBottomRight, 0}));
}

// An image is refused when any entry, image or music, has the same path compared with case; music
// is appended every time.
TEST(ScreenSaverProjectTest, ImagesAreNeverListedTwiceButMusicIs) {
  ScreenSaverProject project;
  EXPECT_TRUE(project.addImage("/p/a.jpg"));
  EXPECT_FALSE(project.addImage("/p/a.jpg"));
  EXPECT_TRUE(project.addImage("/p/A.jpg"));  // entries compare case-sensitively
  project.addMusic("/m/s.mp3");
  project.addMusic("/m/s.mp3");
  EXPECT_FALSE(project.addImage("/m/s.mp3"));  // any entry with the path blocks it
  EXPECT_EQ(project.ImageCount(), 2);
  EXPECT_EQ(project.MusicCount(), 2);
  EXPECT_EQ(project.MediaItems().size(), 4u);
}

// With apply-to-all, moving the selection from 0 to 2 commits the caption and position into all
// three images, not only the one left.
TEST(ScreenSaverProjectTest, ApplyCaptionToAllGivesEveryImageTheCaptionOnSelectionChange) {
  ScreenSaverProject project;
  for (const char* path : {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}) project.addImage(path);
  select(project, 0);
  project.CurrentCaptionText = "Summer";
  project.CurrentCaptionPosition = kTopLeft;
  select(project, 2);
  for (std::int32_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(project.ImageSlot(k).caption, "Summer") << k;
    EXPECT_EQ(project.ImageSlot(k).position, kTopLeft) << k;
  }
}

// CurrentEdits chooses which current values the commit writes: caption and mask are marked but
// position is not, so b keeps kBottomRight and c keeps kTopLeft. Image 1, not selected, keeps its
// empty caption.
TEST(ScreenSaverProjectTest, WithoutApplyToAllOnlySelectedImagesTakeTheValues) {
  ScreenSaverProject project;
  project.ApplyCaptionToAll = false;
  project.ApplyMaskToAll = false;
  project.addImage("/p/a.jpg");
  project.addMusic("/m/s.wav");
  project.addImage("/p/b.jpg");
  project.addImage("/p/c.jpg");
  // Entries 2 and 3 (b and c) selected together; position 1 is the music entry.
  project.setImageSettings(3, "Own", kTopLeft, 2);
  project.SelectedImages = {2, 3};
  project.CurrentCaptionText = "Both";
  project.CurrentCaptionPosition = kCenter;
  project.CurrentMask = 6;
  project.CurrentEdits.caption = true;
  project.CurrentEdits.mask = true;
  project.CommitImageSettings();
  EXPECT_EQ(project.ImageSlot(1).caption, "");
  EXPECT_EQ(project.ImageSlot(2), (ImageSettings{"/p/b.jpg", "Both", kBottomRight, 6}));
  EXPECT_EQ(project.ImageSlot(3), (ImageSettings{"/p/c.jpg", "Both", kTopLeft, 6}))
      << "the position nobody changed stays the image's own";

  // The commit used the edits up: committing again changes nobody's values.
  project.setImageSettings(3, "Own", kTopLeft, 2);
  project.CommitImageSettings();
  EXPECT_EQ(project.ImageSlot(3), (ImageSettings{"/p/c.jpg", "Own", kTopLeft, 2}));
}

// removeEntries takes list positions, here b and the music; slots move with their images, so c's
// cap3 goes from ordinal 3 to 2.
TEST(ScreenSaverProjectTest, RemovingAMiddleImageKeepsTheOthersSettingsWithTheirImages) {
  ScreenSaverProject project;
  project.ApplyCaptionToAll = false;
  project.ApplyMaskToAll = false;
  const char* paths[] = {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"};
  for (const char* path : paths) project.addImage(path);
  project.addMusic("/m/s.mid");
  for (std::int32_t k = 1; k <= 4; ++k) {
    project.setImageSettings(k, std::string("cap") + char('0' + k), k, k);
  }
  project.removeEntries({1, 4});  // b and the music
  ASSERT_EQ(project.ImageCount(), 3);
  EXPECT_EQ(project.MusicCount(), 0);
  EXPECT_EQ(project.MediaItems(), (std::vector<std::string>{"/p/a.jpg", "/p/c.jpg", "/p/d.jpg"}));
  EXPECT_EQ(project.ImageSlot(1), (ImageSettings{"/p/a.jpg", "cap1", 1, 1}));
  EXPECT_EQ(project.ImageSlot(2), (ImageSettings{"/p/c.jpg", "cap3", 3, 3}));
  EXPECT_EQ(project.ImageSlot(3), (ImageSettings{"/p/d.jpg", "cap4", 4, 4}));
}

// ClearMedia returns false when nothing is listed; otherwise it empties list and counts and resets
// the selection to {-1}.
TEST(ScreenSaverProjectTest, ClearMediaEmptiesEverythingAndDoesNothingOnAnEmptyList) {
  ScreenSaverProject project;
  EXPECT_FALSE(project.ClearMedia());
  project.addMusic("/m/s.mp3");
  project.addImage("/p/a.jpg");
  project.SelectedImages = {1};
  EXPECT_TRUE(project.ClearMedia());
  EXPECT_TRUE(project.MediaItems().empty());
  EXPECT_EQ(project.ImageCount(), 0);
  EXPECT_EQ(project.MusicCount(), 0);
  EXPECT_EQ(project.SelectedImages, std::vector<std::int32_t>{-1});
}

// replaceMedia needs one settings entry per image: two images with one entry are refused and the
// old list stays. When accepted, each slot takes its image's path, "/p/b.jpg" for the second.
TEST(ScreenSaverProjectTest, ReplaceMediaRefusesCountsThatDoNotAgree) {
  ScreenSaverProject project;
  project.addImage("/p/old.jpg");
  EXPECT_FALSE(project.replaceMedia({"/p/a.jpg", "/m/s.mp3", "/p/b.jpg"}, {ImageSettings{}}));
  EXPECT_EQ(project.MediaItems(), std::vector<std::string>{"/p/old.jpg"});
  EXPECT_TRUE(project.replaceMedia({"/p/a.jpg", "/m/s.mp3", "/p/b.jpg"},
                                   {{"", "one", 1, 2}, {"", "two", 3, 4}}));
  EXPECT_EQ(project.ImageSlot(2), (ImageSettings{"/p/b.jpg", "two", 3, 4}));
  EXPECT_EQ(project.MusicCount(), 1);
}

// A trailing \r\n leaves an empty last phrase and "A\r" also gives two phrases, yet "\r" alone
// gives a single empty one.
TEST(ScreenSaverProjectTest, PhraseSplitGivesTheLinesOfTheText) {
  struct Case {
    const char* text;
    std::vector<std::string> phrases;
  };
  const Case cases[] = {
      {"One line", {"One line"}},
      {"", {""}},
      {"First\r\nSecond", {"First", "Second"}},
      {"First\r\nSecond\r\n", {"First", "Second", ""}},
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"A\r", {"A", ""}},
      {"\r", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitPhrases(c.text), c.phrases) << c.text;
  EXPECT_EQ(splitPhrases(kDefaultPhraseText).size(), 3u);
}

// Cleared text fields fall back to 3 seconds and 100 percent, and the bars are set from them: 100
// - 3 = 97 and 300 - 100 = 200.
TEST(ScreenSaverProjectTest, FreshStartShowsThreeSecondsAndOneHundredPercent) {
  ScreenSaverProject project;
  OptionValues options;
  options.intervalSeconds.clear();
  options.periodPercent.clear();
  project.ApplyOptions(options);
  EXPECT_EQ(options.intervalSeconds, "3");
  EXPECT_EQ(options.intervalScroll, 97);
  EXPECT_EQ(options.periodPercent, "100");
  EXPECT_EQ(options.periodScroll, 200);
  EXPECT_TRUE(options.randomOrder);
  EXPECT_FALSE(options.sequenceOrder);
  EXPECT_TRUE(options.singleFile);
  EXPECT_FALSE(options.installMode);
  EXPECT_EQ(options.transitionChecks, std::vector<bool>(32, true));
  EXPECT_EQ(options.textEffectChecks, std::vector<bool>(7, true));
}

TEST(ScreenSaverProjectTest, ScrollValuesRunInvertedAndMissingOnesFallBack) {
  struct Case {
    std::int32_t interval, period;
    const char *seconds, *percent;
    std::int32_t shownInterval, shownPeriod;
  };
  const Case cases[] = {
      {90, 100, "10", "200", 90, 100},  // moving a bar up (smaller value) means more
      {1, 1, "99", "299", 1, 1},       {99, 299, "1", "1", 99, 299},
      {0, 0, "3", "100", 97, 200},      // "0" or empty: the defaults
      {150, 300, "3", "100", 97, 200},  // out of the bars' ranges: the defaults
  };
  // Seconds are 100 minus the interval scroll and percent is 300 minus the period scroll, so 90
  // gives 10 and 100 gives 200; 0, or a value past 99 or 299, falls back to 3 and 100.
  for (const Case& c : cases) {
    ScreenSaverProject project;
    project.IntervalScroll = c.interval;
    project.PeriodScroll = c.period;
    OptionValues options;
    project.ApplyOptions(options);
    EXPECT_EQ(options.intervalSeconds, c.seconds) << c.interval;
    EXPECT_EQ(options.intervalScroll, c.shownInterval) << c.interval;
    EXPECT_EQ(options.periodPercent, c.percent) << c.period;
    EXPECT_EQ(options.periodScroll, c.shownPeriod) << c.period;
  }
}

// Gathering trims trailing blanks from the phrase text before splitting and blanks around
// DisplayEvery; sequence order gives DisplayOrder 1, and ShadowDepth is 1 with the shadow off.
TEST(ScreenSaverProjectTest, GatherOptionsDerivesTheStoredForms) {
  ScreenSaverProject project;
  OptionValues options;
  options.sequenceOrder = true;
  options.randomOrder = false;
  options.intervalScroll = 90;
  options.intervalSeconds = "10";
  options.periodScroll = 150;
  options.periodPercent = "150";
  options.phraseText = "Hello\r\nWorld   ";
  options.displayEvery = "  5 ";
  options.shadowColour = 0x123456;
  options.useShadow = false;
  options.installMode = true;
  options.stretchImages = true;
  options.allowExport = true;
  options.transitionChecks = std::vector<bool>(32, false);
  options.transitionChecks[31] = true;
  project.GatherOptions(options);
  EXPECT_EQ(project.DisplayOrder, 1);
  EXPECT_EQ(project.IntervalScroll, 90);
  EXPECT_EQ(project.PeriodScroll, 150);
  EXPECT_EQ(project.IntervalSeconds, "10");
  EXPECT_EQ(project.PhraseText, "Hello\r\nWorld");
  EXPECT_EQ(project.Phrases, (std::vector<std::string>{"Hello", "World"}));
  EXPECT_EQ(project.DisplayEvery, "5");
  EXPECT_EQ(project.ShadowColor, 0x123456);
  EXPECT_FALSE(project.UseShadow);
  EXPECT_EQ(project.ShadowDepth, 1);
  EXPECT_TRUE(project.InstallMode);
  EXPECT_TRUE(project.StretchImages);
  EXPECT_TRUE(project.NoExport);
  EXPECT_EQ(project.SelectedTransitions, options.transitionChecks);
}

// ApplyOptions joins the phrases with \r\n, so an empty last phrase leaves a trailing \r\n that
// splits back to the same list. A picture background shows its path and hides the gradient start,
// a gradient one clears the thumbnail, and install mode unchecks single file.
TEST(ScreenSaverProjectTest, ApplyOptionsRebuildsThePhraseBoxAndTheBackgroundPanel) {
  ScreenSaverProject project;
  project.Phrases = {"A", "B", ""};
  project.Background = BackgroundKind::Picture;
  project.BackgroundPicture = "/p/bg.jpg";
  project.BackgroundColor = 0x00FF00;
  project.InstallMode = true;
  project.UseShadow = false;
  OptionValues options;
  project.ApplyOptions(options);
  EXPECT_EQ(options.phraseText, "A\r\nB\r\n");
  EXPECT_EQ(splitPhrases(options.phraseText), project.Phrases);  // the text round-trips
  EXPECT_EQ(options.backgroundKind, BackgroundKind::Picture);
  EXPECT_EQ(options.backgroundThumbnail, "/p/bg.jpg");
  EXPECT_FALSE(options.gradientFromShown);
  EXPECT_EQ(options.backgroundColour, 0x00FF00);
  EXPECT_TRUE(options.installMode);
  EXPECT_FALSE(options.singleFile);
  EXPECT_FALSE(options.useShadow);
  EXPECT_EQ(project.ShadowDepth, 1);

  project.Background = BackgroundKind::Gradient;
  project.ApplyOptions(options);
  EXPECT_TRUE(options.gradientFromShown);
  EXPECT_EQ(options.backgroundThumbnail, "");
}

}  // namespace
