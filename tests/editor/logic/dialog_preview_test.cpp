/*
 * Tests the file dialog's preview side: kilobyteText formats sizes, fitPreview places a picture
 * inside the preview area, and DialogPreview sends the file under the cursor either to an image
 * panel view or to MusicPreview, depending on its PanelMode. ImageRecord and NoPanel record what
 * they are asked to show. The Fixture wires MusicPreview to a fake media factory whose lengths map
 * supplies song lengths and whose log records each file loaded. The Preview toggle gates both
 * modes: off clears the image or stops the music, and on shows the current file again.
 */
#include "editor/logic/dialog_preview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>

#include <filesystem>

#include "platform/prompts/scripted_prompts.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/fake_media_control.h"
#include "tests/support/temp_root.h"

namespace {

TEST(DialogPreviewTest, SizeInTenthsOfAKilobyte) {
  const struct {
    std::uintmax_t bytes;
    const char* text;
  } cases[] = {
      // 1075 bytes are 10.498 tenths: 10, which shows without a decimal.
      {0, "0K"}, {10000, "9.8K"}, {1024, "1K"}, {1075, "1K"}, {1080, "1.1K"}, {1048576, "1024K"},
  };
  // Sizes are divided by 1024 and rounded to one decimal, and a trailing .0 is dropped: 10000 /
  // 1024 = 9.77, which shows as 9.8K.
  for (const auto& c : cases) EXPECT_EQ(kilobyteText(c.bytes), c.text) << c.bytes;
}

TEST(DialogPreviewTest, FitsByTheLongerSideAndCentresTheBox) {
  // The expected values are box {x, y, width, height}, then the drawn width and height.
  const PreviewRect area{10, 20, 300, 200};
  const struct {
    int width, height;
    FittedPreview fitted;
  } cases[] = {
      // Smaller than the area: own size, centred.
      {100, 50, {{110, 95, 100, 50}, 100, 50}},
      // Wide: scaled to the area's width; the box is cut to the area's height.
      {1024, 768, {{10, 20, 300, 200}, 300, 225}},
      {600, 100, {{10, 95, 300, 50}, 300, 50}},
      // Tall: scaled to the area's height.
      {100, 400, {{135, 20, 50, 200}, 50, 200}},
      // Square and exactly as wide as the area: scaled by the width, factor 1; the box is cut
      // to the area's height.
      {300, 300, {{10, 20, 300, 200}, 300, 300}},
  };
  // For example, 1024 × 768 is scaled to width 300, giving height 768 × 300 / 1024 = 225, and the
  // box is cut to 200; 100 × 50 is centred at 10 + (300 − 100) / 2 = 110.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(fitPreview(c.width, c.height, area), c.fitted);
  }
}

// Keeps the last path, labels and fit shown, and counts how often the preview was cleared.
struct ImageRecord : ImagePanelView {
  void showImagePreview(const std::string& path, const ImagePreviewLabels& shownLabels,
                        const FittedPreview& shownFit) override {
    shown = path;
    labels = shownLabels;
    fitted = shownFit;
  }
  void ClearImagePreview() override {
    shown.clear();
    labels = {};
    ++clears;
  }
  std::string shown;
  ImagePreviewLabels labels;
  FittedPreview fitted;
  int clears = 0;
};

// Only the LCD caption is kept, because the music test reads the song length from it.
struct NoPanel : MusicPanelView {
  void setPlayCaption(const std::string&) override {}
  void setLcdCaption(const std::string& text) override { lcd = text; }
  void setThumbLeft(int) override {}
  void setClockRunning(bool) override {}
  std::string lcd;
};

struct Fixture {
  TempRoot root;
  std::map<std::string, double> lengths;
  FakeMediaLog log;
  ScriptedPrompts prompts;
  NoPanel panel;
  // Members are built in declaration order, so lengths, log, prompts and panel exist before music
  // is constructed from them.
  MusicPreview music{fakeMediaFactory(lengths, log), prompts, panel};
  ImageRecord image;
};

TEST(DialogPreviewTest, PictureModeDescribesTheFileUnderTheCursor) {
  Fixture f;
  const std::string photo = f.root.file("photo.bmp");
  // 1024 × 768 × 3 bytes of pixels alone are 2304K, and the file's extra bytes round it to
  // 2304.1K.
  writeFile(photo, solidBmp(1024, 768, 10, 20, 30));
  writeFile(f.root.file("notes.bmp"), "not a picture");
  DialogPreview preview(PanelMode::Image, f.music, f.image);
  preview.setPreviewArea({0, 0, 200, 200});

  preview.currentChanged(photo);
  EXPECT_EQ(f.image.shown, photo);
  EXPECT_EQ(f.image.labels, (ImagePreviewLabels{"Format    BMP", "Width     1024", "Height    768",
                                                "Color     24 Bit", "Size      2304.1K"}));
  // 1024 × 768 is scaled to 200 × 150 and centred vertically at (200 − 150) / 2 = 25.
  EXPECT_EQ(f.image.fitted, (FittedPreview{{0, 25, 200, 150}, 200, 150}));

  for (const std::string& other :
       {f.root.file("notes.bmp"), f.root.file("missing.bmp"), f.root.path(), std::string()}) {
    // The photo is shown first each time so that clearing it can be seen; DialogFilePath still
    // follows the new path.
    preview.currentChanged(photo);
    preview.currentChanged(other);
    EXPECT_EQ(f.image.shown, "") << other;
    EXPECT_EQ(preview.DialogFilePath(), other);
  }

  // "Preview" off clears at once; on again shows the current file.
  preview.currentChanged(photo);
  preview.previewToggled(false);
  EXPECT_EQ(f.image.shown, "");
  preview.currentChanged(photo);
  EXPECT_EQ(f.image.shown, "") << "nothing is shown while Preview is off";
  preview.previewToggled(true);
  EXPECT_EQ(f.image.shown, photo);
  // Image mode never loads media.
  EXPECT_TRUE(f.log.rendered.empty());
}

TEST(DialogPreviewTest, APhotoTakenUprightIsDescribedAndFittedUpright) {
  Fixture f;
  // A phone photo: stored 120 x 80, with the orientation that stands it upright (80 x 120).
  const std::string photo = f.root.file("phone.jpg");
  QImage stored(120, 80, QImage::Format_RGB32);
  stored.fill(0xFF2080C0);
  QImageWriter writer(QString::fromStdString(photo), "jpeg");
  // The orientation is stored as a transformation tag, so the pixels stay 120 × 80 while the
  // upright picture is 80 × 120.
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  ASSERT_TRUE(writer.write(stored)) << writer.errorString().toStdString();
  DialogPreview preview(PanelMode::Image, f.music, f.image);
  preview.setPreviewArea({0, 0, 200, 200});

  preview.currentChanged(photo);
  EXPECT_EQ(f.image.labels.width, "Width     80");
  EXPECT_EQ(f.image.labels.height, "Height    120");
  // 80 × 120 fits inside the 200 × 200 area, so it is drawn at its own size.
  EXPECT_EQ(f.image.fitted.drawWidth, 80) << "shown at its own, upright size";
  EXPECT_EQ(f.image.fitted.drawHeight, 120);
}

TEST(DialogPreviewTest, MusicModeLoadsTheSongUnderTheCursorAndStopsOnClose) {
  Fixture f;
  const std::string song = f.root.file("song.mp3");
  writeFile(song, "bytes the fake does not read");
  // The fake reports 75 seconds for this song, which shows on the LCD as 01:15.
  f.lengths[song] = 75;
  DialogPreview preview(PanelMode::Music, f.music, f.image);
  f.music.setTrack(0, 100);

  preview.currentChanged(song);
  EXPECT_EQ(f.panel.lcd, "01:15");
  preview.currentChanged(f.root.path());
  preview.currentChanged(f.root.file("gone.mp3"));
  // The log holds the song only once: the folder and the missing file are never loaded.
  EXPECT_EQ(f.log.rendered, std::vector<std::string>{song})
      << "folders and missing files are not loaded";

  preview.currentChanged(song);
  f.music.playClicked(preview.DialogFilePath(), preview.previewChecked());
  ASSERT_TRUE(f.music.MusicPlaying());
  // Turning Preview off stops the song that is playing.
  preview.previewToggled(false);
  EXPECT_FALSE(f.music.MusicPlaying());
  f.music.playClicked(preview.DialogFilePath(), preview.previewChecked());
  EXPECT_FALSE(f.music.MusicPlaying()) << "Play does nothing while Preview is off";

  preview.previewToggled(true);
  f.music.playClicked(preview.DialogFilePath(), preview.previewChecked());
  ASSERT_TRUE(f.music.MusicPlaying());
  // Closing the dialog stops playback.
  preview.closed();
  EXPECT_FALSE(f.music.MusicPlaying());
  EXPECT_EQ(f.prompts.scriptProblems(), "");
}

}  // namespace
