#include "model/screen_saver_project.h"

#include <gtest/gtest.h>

namespace {

// Selects list entry `position` the way the media list does: the current values are committed
// into the previously selected images, then the new image's settings become the current ones.
void select(DevoviVuvivProject& project, std::int32_t position) {
  project.CommitImageSettings();
  project.SelectedImages = {position};
  const ImageSettings& slot = project.ImageSlot(
      project.imageOrdinalOf(project.MediaItems()[static_cast<std::size_t>(position)]));
  project.CurrentCaptionText = slot.caption;
  project.CurrentCaptionPosition = slot.position;
  project.CurrentMask = slot.mask;
}

TEST(DevoviVuvivProjectTest, ClassifiesMusicByTheLastThreeCharacters) {
  struct Case {
    const char* path;
    bool music;
  };
  const Case cases[] = {{"/a/song.mp3", true}, {"/a/SONG.Wav", true},   {"/a/tune.mid", true},
                        {"/a/x.midi", false},  {"/a/photo.jpg", false}, {"mp3", true},
                        {"/a/mp3", true},      {"p3", false},           {"/a/noext", false}};
  for (const Case& c : cases) EXPECT_EQ(isMusicPath(c.path), c.music) << c.path;
}

TEST(DevoviVuvivProjectTest, NoImagesMeansOneEmptySlot) {
  DevoviVuvivProject project;
  EXPECT_EQ(project.ImageCount(), 0);
  EXPECT_EQ(project.ImageSlot(0), ImageSettings{});
  EXPECT_EQ(project.ImageSlot(1), ImageSettings{});
  EXPECT_EQ(project.SelectedImages, std::vector<std::int32_t>{-1});
}

TEST(DevoviVuvivProjectTest, NewSlotTakesCurrentValuesOnlyWhereApplyToAllIsChecked) {
  DevoviVuvivProject project;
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

TEST(DevoviVuvivProjectTest, ImagesAreNeverListedTwiceButMusicIs) {
  DevoviVuvivProject project;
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

TEST(DevoviVuvivProjectTest, ApplyCaptionToAllGivesEveryImageTheCaptionOnSelectionChange) {
  DevoviVuvivProject project;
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

TEST(DevoviVuvivProjectTest, WithoutApplyToAllOnlySelectedImagesTakeTheValues) {
  DevoviVuvivProject project;
  project.ApplyCaptionToAll = false;
  project.ApplyMaskToAll = false;
  project.addImage("/p/a.jpg");
  project.addMusic("/m/s.wav");
  project.addImage("/p/b.jpg");
  project.addImage("/p/c.jpg");
  // Entries 2 and 3 (b and c) selected together; position 1 is the music entry.
  project.SelectedImages = {2, 3};
  project.CurrentCaptionText = "Both";
  project.CurrentMask = 6;
  project.CommitImageSettings();
  EXPECT_EQ(project.ImageSlot(1).caption, "");
  EXPECT_EQ(project.ImageSlot(2), (ImageSettings{"/p/b.jpg", "Both", kBottomRight, 6}));
  EXPECT_EQ(project.ImageSlot(3), (ImageSettings{"/p/c.jpg", "Both", kBottomRight, 6}));
}

TEST(DevoviVuvivProjectTest, RemovingAMiddleImageKeepsTheOthersSettingsWithTheirImages) {
  DevoviVuvivProject project;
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

TEST(DevoviVuvivProjectTest, ClearMediaEmptiesEverythingAndDoesNothingOnAnEmptyList) {
  DevoviVuvivProject project;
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

TEST(DevoviVuvivProjectTest, ReplaceMediaRefusesCountsThatDoNotAgree) {
  DevoviVuvivProject project;
  project.addImage("/p/old.jpg");
  EXPECT_FALSE(project.replaceMedia({"/p/a.jpg", "/m/s.mp3", "/p/b.jpg"}, {ImageSettings{}}));
  EXPECT_EQ(project.MediaItems(), std::vector<std::string>{"/p/old.jpg"});
  EXPECT_TRUE(project.replaceMedia({"/p/a.jpg", "/m/s.mp3", "/p/b.jpg"},
                                   {{"", "one", 1, 2}, {"", "two", 3, 4}}));
  EXPECT_EQ(project.ImageSlot(2), (ImageSettings{"/p/b.jpg", "two", 3, 4}));
  EXPECT_EQ(project.MusicCount(), 1);
}

TEST(DevoviVuvivProjectTest, PhraseSplitGivesTheLinesOfTheText) {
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

TEST(DevoviVuvivProjectTest, FreshStartShowsThreeSecondsAndOneHundredPercent) {
  DevoviVuvivProject project;
  OptionControls controls;
  controls.TxtTime.clear();
  controls.TxtTimePercent.clear();
  EXPECT_FALSE(project.ApplyOptions(controls));
  EXPECT_EQ(controls.TxtTime, "3");
  EXPECT_EQ(controls.VScrollTime, 97);
  EXPECT_EQ(controls.TxtTimePercent, "100");
  EXPECT_EQ(controls.VScrollTimePercent, 200);
  EXPECT_TRUE(controls.Option3);
  EXPECT_FALSE(controls.Option1);
  EXPECT_TRUE(controls.ChkExe);
  EXPECT_FALSE(controls.ChkSetup);
  EXPECT_EQ(controls.StyleList, std::vector<bool>(32, true));
  EXPECT_EQ(controls.FontList, std::vector<bool>(7, true));
}

TEST(DevoviVuvivProjectTest, ScrollValuesRunInvertedAndMissingOnesFallBack) {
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
  for (const Case& c : cases) {
    DevoviVuvivProject project;
    project.IntervalScroll = c.interval;
    project.PeriodScroll = c.period;
    OptionControls controls;
    project.ApplyOptions(controls);
    EXPECT_EQ(controls.TxtTime, c.seconds) << c.interval;
    EXPECT_EQ(controls.VScrollTime, c.shownInterval) << c.interval;
    EXPECT_EQ(controls.TxtTimePercent, c.percent) << c.period;
    EXPECT_EQ(controls.VScrollTimePercent, c.shownPeriod) << c.period;
  }
}

TEST(DevoviVuvivProjectTest, GatherOptionsDerivesTheStoredForms) {
  DevoviVuvivProject project;
  OptionControls controls;
  controls.Option1 = true;
  controls.Option3 = false;
  controls.VScrollTime = 90;
  controls.TxtTime = "10";
  controls.VScrollTimePercent = 150;
  controls.TxtTimePercent = "150";
  controls.TxtPhrase = "Hello\r\nWorld   ";
  controls.TxtLoop = "  5 ";
  controls.LblShadowColor = 0x123456;
  controls.ChkShadow = false;
  controls.ChkSetup = true;
  controls.ChkStretch = true;
  controls.ChkExport = true;
  controls.StyleList = std::vector<bool>(32, false);
  controls.StyleList[31] = true;
  project.GatherOptions(controls);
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
  EXPECT_EQ(project.SelectedTransitions, controls.StyleList);
}

TEST(DevoviVuvivProjectTest, ApplyOptionsRebuildsThePhraseBoxAndTheBackgroundPanel) {
  DevoviVuvivProject project;
  project.Phrases = {"A", "B", ""};
  project.Background = BackgroundKind::Picture;
  project.BackgroundPicture = "/p/bg.jpg";
  project.BackgroundColor = 0x00FF00;
  project.InstallMode = true;
  project.UseShadow = false;
  project.Loading = true;
  OptionControls controls;
  EXPECT_TRUE(project.ApplyOptions(controls));  // loading: the window selects the first entry
  EXPECT_EQ(controls.TxtPhrase, "A\r\nB\r\n");
  EXPECT_EQ(splitPhrases(controls.TxtPhrase), project.Phrases);  // the text round-trips
  EXPECT_EQ(controls.selectedBackground, BackgroundKind::Picture);
  EXPECT_EQ(controls.PicBackGroundThumbnail, "/p/bg.jpg");
  EXPECT_FALSE(controls.LblFromColorVisible);
  EXPECT_EQ(controls.PicBackGroundColour, 0x00FF00);
  EXPECT_TRUE(controls.ChkSetup);
  EXPECT_FALSE(controls.ChkExe);
  EXPECT_FALSE(controls.ChkShadow);
  EXPECT_EQ(project.ShadowDepth, 1);

  project.Background = BackgroundKind::Gradient;
  project.ApplyOptions(controls);
  EXPECT_TRUE(controls.LblFromColorVisible);
  EXPECT_EQ(controls.PicBackGroundThumbnail, "");
}

}  // namespace
