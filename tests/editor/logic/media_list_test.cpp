/*
 * Checks MediaList, which adds images and music to the project's media list through file dialogs,
 * deletes entries, and keeps the selection, preview and per-image settings panels in step. The
 * Fixture gives one EditorProject to the composer, mask panel and list. ScriptedPrompts supplies
 * dialog results, and CountingView records how often the panels were hidden and the last settings
 * shown. The add helper queues the chosen paths and then runs the add-images command. Preview
 * checks read the pixel at (100, 75) of the shown surface.
 */
#include "editor/logic/media_list.h"

#include <gtest/gtest.h>

#include <QImage>

#include "editor/logic/caption_panel.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"
#include "tests/support/fake_media_control.h"
#include "tests/support/picture_writer.h"
#include "tests/support/temp_root.h"

namespace {

constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;

// Counts hidePanels calls and keeps a copy of the last ImageSettings passed to showImageSettings.
struct CountingView : MediaListView {
  void hidePanels() override { ++panelsHidden; }
  void showImageSettings(const ImageSettings& settings) override { shown = settings; }
  int panelsHidden = 0;
  ImageSettings shown;
};

struct Fixture {
  TempRoot root;
  EditorProject project;
  ScriptedPrompts prompts;
  EffectSurfaces surfaces;
  RecordingFrameClock clock;
  // Members are built in declaration order, so the project, surfaces and clock exist before the
  // composer is made from them. The composer, mask panel and view likewise exist before the list.
  PreviewComposer composer{project, surfaces, clock};
  MaskPanel maskPanel;
  CountingView view;
  MediaList list{project, prompts, composer, surfaces, maskPanel, clock, view};

  void add(const std::vector<std::string>& paths) {
    prompts.queueFiles(paths);
    list.AddImageFiles(root.path());
  }
};

TEST(MediaListTest, TheImageCommandAsksWithItsTitleAndFilter) {
  Fixture f;
  // A cancelled dialog adds nothing, leaves Modified false and keeps the label in its empty form.
  f.prompts.queueCancel();
  f.list.AddImageFiles("/start");
  ASSERT_EQ(f.prompts.fileDialogs().size(), 1u);
  const FileDialogRequest asked = f.prompts.fileDialogs()[0];
  EXPECT_EQ(asked.title, "Add image files");
  ASSERT_EQ(asked.filters.size(), 1u);
  EXPECT_EQ(asked.filters[0], (FileFilter{"Image files(*.BMP,*.JPG,*.GIF)", "*.BMP;*.Jpg;*.Gif"}));
  EXPECT_TRUE(asked.multiSelect);
  EXPECT_EQ(asked.startFolder, "/start");
  EXPECT_TRUE(f.project.MediaItems().empty());
  EXPECT_FALSE(f.project.Modified);
  EXPECT_EQ(f.list.mediaLabel(), "Add Images and Music:");
}

// red is chosen twice in one dialog and again in a second, yet is listed once. notes.bmp is
// rejected because its contents are not a picture. photo.gif holds JPEG data and is accepted, so
// the file's header, not its name, decides.
TEST(MediaListTest, DuplicatesAreListedOnceAndTheHeaderDecidesNotTheName) {
  Fixture f;
  const std::string red = writePicture(f.root, "red.bmp", kRed);
  const std::string disguised = writePicture(f.root, "photo.gif", kGreen, 80, 60, "JPEG");
  writeFile(f.root.file("notes.bmp"), "not a picture at all");
  f.add({red, red, f.root.file("notes.bmp"), disguised});
  f.add({red});
  EXPECT_EQ(f.project.MediaItems(), (std::vector<std::string>{red, disguised}));
  EXPECT_EQ(f.list.mediaLabel(), "Add Images(2) and Music(0)");
  EXPECT_TRUE(f.project.Modified);
}

// The first add with nothing focused focuses entry 0 and shows its picture; the later add keeps
// that selection and the preview.
TEST(MediaListTest, AddingWithNothingSelectedShowsTheFirstImageAndKeepsASelection) {
  Fixture f;
  const std::string red = writePicture(f.root, "red.bmp", kRed);
  const std::string green = writePicture(f.root, "green.bmp", kGreen);
  f.add({red});
  EXPECT_EQ(f.list.focused(), 0);
  EXPECT_EQ(f.surfaces.shownSurface.screen().pixel(100, 75), pixelOf(kRed));
  // The picture info shows the format and the 80 by 60 size of the written picture.
  EXPECT_EQ(f.list.pictureInfo(), "BMP: 80*60*24B");
  f.add({green});
  EXPECT_EQ(f.list.selection(), (std::vector<bool>{true, false})) << "the selection is kept";
  EXPECT_EQ(f.surfaces.shownSurface.screen().pixel(100, 75), pixelOf(kRed));
}

TEST(MediaListTest, DeletingAMiddleImageKeepsTheOthersSettings) {
  Fixture f;
  // Apply-to-all is off so each image keeps its own caption and mask through the delete.
  f.project.ApplyCaptionToAll = f.project.ApplyMaskToAll = false;
  std::vector<std::string> paths;
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
    paths.push_back(writePicture(f.root, name, kRed));
  f.add(paths);
  // ImageSlot numbering starts at 1 for the first image, so slots 1 to 3 hold paths[0] to
  // paths[2].
  f.project.setImageSettings(1, "one", 1, 1);
  f.project.setImageSettings(2, "two", 2, 2);
  f.project.setImageSettings(3, "three", 3, 3);
  f.list.setSelection({false, true, false}, 1);
  // The project's selection and current values are set by hand to match entry 1 and its slot-2
  // settings, as if that image had been shown.
  f.project.SelectedImages = {1};
  f.project.CurrentCaptionText = "two";
  f.project.CurrentCaptionPosition = 2;
  f.project.CurrentMask = 2;
  // Deleting entry 1 moves the third image's settings down into slot 2 and shows the first image
  // again.
  f.list.DeleteSelectedMedia();
  ASSERT_EQ(f.project.ImageCount(), 2);
  EXPECT_EQ(f.project.ImageSlot(1), (ImageSettings{paths[0], "one", 1, 1}));
  EXPECT_EQ(f.project.ImageSlot(2), (ImageSettings{paths[2], "three", 3, 3}));
  EXPECT_EQ(f.list.pictureInfo(), "BMP: 80*60*24B") << "the first image is shown again";
  EXPECT_GE(f.view.panelsHidden, 1);
}

// Removing the only entry restores the empty label and "Preview" text, fills the preview with the
// window colour and leaves SelectedImages as {-1}.
TEST(MediaListTest, DeletingTheLastEntryRestoresTheLabelAndClearsThePreview) {
  Fixture f;
  f.add({writePicture(f.root, "a.bmp", kRed)});
  f.list.setSelection({true}, 0);
  f.list.DeleteSelectedMedia();
  EXPECT_TRUE(f.project.MediaItems().empty());
  EXPECT_EQ(f.list.mediaLabel(), "Add Images and Music:");
  EXPECT_EQ(f.list.pictureInfo(), "Preview");
  EXPECT_EQ(f.surfaces.shownSurface.screen().pixel(100, 75), pixelOf(kWindowColour));
  EXPECT_EQ(f.project.SelectedImages, std::vector<std::int32_t>{-1});
}

TEST(MediaListTest, TwoSelectedImagesShareACaptionTypedMeanwhile) {
  Fixture f;
  f.project.ApplyCaptionToAll = false;
  f.add({writePicture(f.root, "a.bmp", kRed), writePicture(f.root, "b.bmp", kGreen),
         writePicture(f.root, "c.bmp", kRed)});
  // Entries 0 and 1 are selected with 1 focused; SelectMediaEntry records both as the project's
  // selected images.
  f.list.setSelection({true, true, false}, 1);
  f.list.SelectMediaEntry();
  EXPECT_EQ(f.project.SelectedImages, (std::vector<std::int32_t>{0, 1}));
  editCaption(f.project, "Together", "");  // typed into the caption box
  // Moving the selection to entry 2 stores the typed caption into both previously selected slots
  // before showing slot 3, whose caption stays empty.
  f.list.selectOnly(2);
  EXPECT_EQ(f.project.ImageSlot(1).caption, "Together");
  EXPECT_EQ(f.project.ImageSlot(2).caption, "Together");
  EXPECT_EQ(f.project.ImageSlot(3).caption, "");
  EXPECT_EQ(f.view.shown.path, f.project.ImageSlot(3).path);
}

TEST(MediaListTest, AMusicEntryHidesThePanelsAndLeavesThePreview) {
  Fixture f;
  f.add({writePicture(f.root, "a.bmp", kRed)});
  f.project.addMusic(f.root.file("song.mp3"));
  const int hiddenBefore = f.view.panelsHidden;
  // Entry 1 is the song added after the image; selecting it hides the panels once more but leaves
  // the red preview.
  f.list.selectOnly(1);
  EXPECT_EQ(f.view.panelsHidden, hiddenBefore + 1);
  EXPECT_EQ(f.surfaces.shownSurface.screen().pixel(100, 75), pixelOf(kRed));
  EXPECT_EQ(f.list.mediaLabel(), "Add Images(1) and Music(1)");
}

TEST(MediaListTest, TheMusicCommandChecksEverySongOnOneFreshControl) {
  Fixture f;
  const std::map<std::string, double> lengths = {
      {"/m/a.mp3", 60}, {"/m/long.wav", 6000}, {"/m/c.ogg", 60}};
  FakeMediaLog log;
  f.prompts.queueFiles({"/m/a.mp3", "/m/long.wav", "/m/c.ogg", "/m/a.mp3"});
  f.list.AddMusicFiles("/start", fakeMediaFactory(lengths, log));
  ASSERT_EQ(f.prompts.fileDialogs().size(), 1u);
  EXPECT_EQ(f.prompts.fileDialogs()[0].startFolder, "/start");
  EXPECT_EQ(log.controlsMade, 1);
  // An .ogg would not count as music in the list, so it is not even tried.
  EXPECT_EQ(log.rendered, (std::vector<std::string>{"/m/a.mp3", "/m/long.wav", "/m/a.mp3"}));
  EXPECT_EQ(f.project.MediaItems(), (std::vector<std::string>{"/m/a.mp3", "/m/a.mp3"}));
  EXPECT_EQ(f.project.MusicCount(), 2);
  EXPECT_EQ(f.list.mediaLabel(), "Add Images(0) and Music(2)");
  EXPECT_EQ(f.list.selection(), (std::vector<bool>{false, false}));
  EXPECT_TRUE(f.project.Modified);

  // While a project is loading the command leaves Modified alone.
  f.project.Modified = false;
  // With Loading set the song is still added, making three, but Modified is left false.
  f.project.Loading = true;
  f.prompts.queueFiles({"/m/a.mp3"});
  f.list.AddMusicFiles("/start", fakeMediaFactory(lengths, log));
  EXPECT_EQ(f.project.MusicCount(), 3);
  EXPECT_FALSE(f.project.Modified);
  EXPECT_EQ(f.prompts.scriptProblems(), "");
}

}  // namespace

namespace {

// The list is a song at 0 and an image at 1. Only focus 1 counts; no focus (-1), the song, and the
// past-the-end index 2 all give false.
TEST(MediaListTest, OnlyAFocusedImageCountsAsImageFocused) {
  Fixture f;
  EXPECT_FALSE(f.list.imageFocused()) << "empty list";
  f.project.addMusic("/music/song.mp3");
  f.project.addImage("/pictures/a.bmp");
  struct Case {
    int focused;
    bool image;
  };
  for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
    f.list.setSelection({false, false}, c.focused);
    EXPECT_EQ(f.list.imageFocused(), c.image) << c.focused;
  }
}

// When no image is focused (focus -1 or the song at 0), opening the project loads the first
// image's values into the view, the project's current values and the mask panel. A focused image
// at 1 leaves the stale values alone.
TEST(MediaListTest, AnOpenedProjectStartingWithASongShowsItsFirstImagesValues) {
  for (const int focused : {-1, 0, 1}) {
    Fixture f;
    f.project.addMusic("/music/song.mp3");
    f.project.addImage("/pictures/a.bmp");
    f.project.addImage("/pictures/b.bmp");
    // The arguments are slot, caption, caption position and mask, as the checks below show
    // (position 2, mask 5 for slot 1).
    f.project.setImageSettings(1, "First", 2, 5);
    f.project.setImageSettings(2, "Second", 3, 6);
    f.project.CurrentCaptionText = "Stale";
    f.view.shown = ImageSettings{};
    f.list.setSelection({false, false, false}, focused);
    f.list.projectOpened();
    if (focused == 1) {
      EXPECT_EQ(f.view.shown.caption, "") << "a focused image shows its own values already";
      EXPECT_EQ(f.project.CurrentCaptionText, "Stale");
      continue;
    }
    EXPECT_EQ(f.view.shown.caption, "First") << focused;
    EXPECT_EQ(f.view.shown.mask, 5);
    EXPECT_EQ(f.project.CurrentCaptionText, "First");
    EXPECT_EQ(f.project.CurrentCaptionPosition, 2);
    EXPECT_EQ(f.maskPanel.selected(), 5);
  }
}

// With no image at all, opening the project shows nothing and the current caption is kept.
TEST(MediaListTest, AnOpenedProjectOfSongsOnlyShowsNoImagesValues) {
  Fixture f;
  f.project.addMusic("/music/song.mp3");
  f.project.CurrentCaptionText = "Kept";
  f.view.shown.caption = "untouched";
  f.list.setSelection({false}, 0);
  f.list.projectOpened();
  EXPECT_EQ(f.view.shown.caption, "untouched");
  EXPECT_EQ(f.project.CurrentCaptionText, "Kept");
}

}  // namespace

namespace {

TEST(MediaListTest, AMaskTileRecomposesThePreviewOnlyOfASingleSelectedImage) {
  // The same fixture serves both cases; each clears the surface and Modified first, so what
  // follows comes from that case's selectMask call alone.
  Fixture f;
  f.add({writePicture(f.root, "a.bmp", kRed), writePicture(f.root, "b.bmp", kGreen)});
  struct Case {
    std::vector<bool> selected;
    int focused;
    bool recomposed;
  };
  const Case cases[] = {
      {{false, true}, 1, true},
      {{true, true}, 1, false},
  };
  for (const Case& c : cases) {
    f.list.setSelection(c.selected, c.focused);
    f.list.SelectMediaEntry();
    f.surfaces.shownSurface.clear();
    f.project.Modified = false;
    // With one selected image the preview is recomposed with the focused green picture; with two
    // it stays cleared to the window colour. Mask 0 and Modified are set either way.
    EXPECT_EQ(f.list.selectMask(0), c.recomposed);
    EXPECT_EQ(f.project.CurrentMask, 0);
    EXPECT_TRUE(f.project.Modified);
    EXPECT_EQ(f.surfaces.shownSurface.screen().pixel(100, 75),
              pixelOf(c.recomposed ? kGreen : kWindowColour));
  }
}

}  // namespace
