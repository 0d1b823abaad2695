/*
 * Checks the preview composition: the FitScale and BlendColor arithmetic, and PreviewComposer
 * drawing a picture onto the 200 by 150 shown surface over a solid or gradient background. It also
 * covers masks and captions, and the per-image settings used when composing the next picture. Each
 * Fixture gives a composer its own project, surfaces and clock, so a test sets project fields,
 * calls DisplayPic or composeNextPicture, and then reads surface pixels. boxOf measures where
 * exact pixels of one colour landed.
 */
#include "editor/logic/preview_composer.h"

#include <gtest/gtest.h>

#include <QImage>

#include "editor/logic/mask_panel.h"
#include "platform/clock/recording_frame_clock.h"
#include "tests/support/picture_writer.h"
#include "tests/support/temp_root.h"

namespace {

constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;

// The bounding box of the pixels of exactly `colour`.
struct Box {
  // An empty box keeps right at -1, so a colour that never appears gives right < 0, which the
  // empty-caption check relies on.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};
Box boxOf(const PixelImage& image, Colour colour) {
  Box box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Only exact matches count, so blended edge pixels from masks or scaling fall outside the
      // box.
      if (image.pixel(x, y) != pixelOf(colour)) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

struct Fixture {
  EditorProject project;
  EffectSurfaces surfaces;
  RecordingFrameClock clock;
  PreviewComposer composer{project, surfaces, clock};
};

TEST(CompositionTest, FitScaleNeverEnlargesAndLimitsByOneSide) {
  struct Case {
    int w, h;
    float scale;
  };
  // The scale is the smallest of 1, 200 / w and 150 / h. 400x300 gives 0.5, 1000x150 gives 0.2,
  // and 6000x4000 gives 200/6000 because 150/4000 is larger. 0x0 stays at 1.
  const Case cases[] = {{100, 100, 1.0f},  {400, 300, 0.5f},           {300, 100, 200.0f / 300},
                        {150, 200, 0.75f}, {200, 150, 1.0f},           {1000, 150, 0.2f},
                        {0, 0, 1.0f},      {6000, 4000, 200.0f / 6000}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(FitScale(c.w, c.h, 200, 150), c.scale) << c.w;
}

TEST(CompositionTest, BlendColorMixesEachComponent) {
  // A weight of 0 keeps the first colour and 255 gives the second.
  EXPECT_EQ(BlendColor(kBlack, kWhite, 0), kBlack);
  EXPECT_EQ(BlendColor(kBlack, kWhite, 255), kWhite);
  // Each component is a + (b - a) * 128 / 255, rounded: 0 to 255 gives 127.5, 100 to 0 gives 49.8,
  // and 255 to 0 gives 127.0.
  EXPECT_EQ(BlendColor(colourOf(0, 100, 255), colourOf(255, 0, 0), 128),
            colourOf(128, 50, 127));  // 127.5 -> 128, 49.8 -> 50, 127.0 -> 127
}

TEST(CompositionTest, ImagesAreCentredAndFittedOnTheBackground) {
  TempRoot root;
  struct Case {
    int w, h;
    int left, top, width, height;
  };
  // 100x100 is not scaled and is centred at ((200-100)/2, (150-100)/2) = (50, 25). 300x100 at 2/3
  // becomes 200x67 with top (150-67)/2 rounded to 42. 150x200 at 0.75 becomes 112x150 with left
  // (200-112)/2 = 44.
  const Case cases[] = {{100, 100, 50, 25, 100, 100},
                        {400, 300, 0, 0, 200, 150},
                        {300, 100, 0, 42, 200, 67},
                        {150, 200, 44, 0, 112, 150}};
  for (const Case& c : cases) {
    Fixture f;
    f.project.BackgroundColor = kBlack;
    const std::string path = writePicture(root, "p.bmp", kRed, c.w, c.h);
    f.composer.DisplayPic(path, f.surfaces.shownSurface);
    const Box box = boxOf(f.surfaces.shownSurface.screen(), kRed);
    EXPECT_EQ(box.left, c.left) << c.w << "x" << c.h;
    EXPECT_EQ(box.top, c.top) << c.w << "x" << c.h;
    EXPECT_EQ(box.width(), c.width) << c.w << "x" << c.h;
    EXPECT_EQ(box.height(), c.height) << c.w << "x" << c.h;
    // The pixel just left of a centred image must still be the background colour.
    if (c.left > 0) {
      EXPECT_EQ(f.surfaces.shownSurface.screen().pixel(c.left - 1, 75), pixelOf(kBlack));
    }
  }
}

TEST(CompositionTest, GradientRunsFromTheStartColourToTheBackgroundColour) {
  TempRoot root;
  Fixture f;
  f.project.Background = BackgroundKind::Gradient;
  f.project.GradientFromColor = kBlue;
  f.project.BackgroundColor = kBlack;
  // A missing picture still paints the background, here a gradient from blue at the top to the
  // black background colour at the bottom.
  f.composer.DisplayPic(root.file("missing.bmp"), f.surfaces.shownSurface);
  const PixelImage& shown = f.surfaces.shownSurface.screen();
  EXPECT_EQ(colourOfPixel(shown.pixel(100, 0)), colourOf(0, 0, 251));
  EXPECT_EQ(colourOfPixel(shown.pixel(100, 149)), kBlack);
  // Blue may only stay the same or fall from each row to the next.
  for (int y = 1; y < 150; ++y) {
    EXPECT_LE(blueOf(colourOfPixel(shown.pixel(10, y))),
              blueOf(colourOfPixel(shown.pixel(10, y - 1))));
  }
}

// The same gradient at the preview's size and at a screen's: the first band just off the start
// colour, the last the background colour, every row filled and never brighter than the row
// above, whatever the height.
TEST(CompositionTest, GradientCoversAnySizeFromTopToBottom) {
  for (const auto& [width, height] : {std::pair{200, 150}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // The image is first filled with red, so any row the gradient skipped would keep red and fail
    // the red-is-zero check.
    PixelImage image(width, height, pixelOf(kRed));
    paintGradient(image, kBlue, kBlack);
    EXPECT_EQ(colourOfPixel(image.pixel(width - 1, 0)), colourOf(0, 0, 251));
    EXPECT_EQ(colourOfPixel(image.pixel(0, height - 1)), kBlack);
    for (int y = 0; y < height; ++y) {
      EXPECT_EQ(redOf(colourOfPixel(image.pixel(width / 2, y))), 0) << "row " << y << " unfilled";
      if (y > 0) {
        EXPECT_LE(blueOf(colourOfPixel(image.pixel(width / 2, y))),
                  blueOf(colourOfPixel(image.pixel(width / 2, y - 1))));
      }
    }
  }
}

TEST(CompositionTest, MaskFourShowsBackgroundInTheCornersAndImageInTheCentre) {
  TempRoot root;
  Fixture f;
  f.project.BackgroundColor = kGreen;
  f.project.CurrentMask = 4;
  // A 400x300 picture fitted at 0.5 fills the whole preview, so any background seen comes from
  // mask 4 alone.
  f.composer.DisplayPic(writePicture(root, "p.bmp", kRed, 400, 300), f.surfaces.shownSurface);
  const PixelImage& shown = f.surfaces.shownSurface.screen();
  for (auto [x, y] : {std::pair{1, 1}, {198, 1}, {1, 148}, {198, 148}}) {
    EXPECT_EQ(shown.pixel(x, y), pixelOf(kGreen)) << x << "," << y;
  }
  // Column 0 is background on every row.
  for (int y = 0; y < 150; ++y)
    EXPECT_EQ(shown.pixel(0, y), pixelOf(kGreen)) << "column 0, row " << y;
  for (auto [x, y] : {std::pair{100, 75}, {60, 50}, {140, 100}, {30, 75}, {100, 10}}) {
    EXPECT_EQ(shown.pixel(x, y), pixelOf(kRed)) << x << "," << y;
  }
  // The soft edge between them is a mixture.
  const Colour edge = colourOfPixel(shown.pixel(100, 2));
  EXPECT_GT(redOf(edge), 0);
  EXPECT_GT(greenOf(edge), 0);
}

TEST(CompositionTest, EachMaskKeepsTheCentreAndTreatsTheCornersByItsShape) {
  TempRoot root;
  const std::string path = writePicture(root, "p.bmp", kRed, 400, 300);
  struct Case {
    int mask;
    bool cornerMixed;  // the corner pixel (1, 1) shows some of the image
  };
  // Masks 1 to 3 let some of the image into the corner pixels; masks 4 to 7 leave the corners pure
  // background.
  const Case cases[] = {{1, true},  {2, true},  {3, true}, {4, false},
                        {5, false}, {6, false}, {7, false}};
  for (const Case& c : cases) {
    Fixture f;
    f.project.BackgroundColor = kBlack;
    f.project.CurrentMask = c.mask;
    f.composer.DisplayPic(path, f.surfaces.shownSurface);
    const PixelImage& shown = f.surfaces.shownSurface.screen();
    // Every mask keeps the centre and (54, 45) as image and column 0 as background.
    EXPECT_EQ(shown.pixel(100, 75), pixelOf(kRed)) << "mask " << c.mask;
    EXPECT_EQ(shown.pixel(54, 45), pixelOf(kRed)) << "mask " << c.mask;
    EXPECT_EQ(shown.pixel(0, 75), pixelOf(kBlack)) << "column 0, mask " << c.mask;
    for (auto [x, y] : {std::pair{1, 1}, {199, 1}, {1, 149}, {199, 149}}) {
      EXPECT_EQ(redOf(colourOfPixel(shown.pixel(x, y))) > 0, c.cornerMixed)
          << "mask " << c.mask << " at " << x << "," << y;
    }
  }
  // The diamond's middle row is image from x = 18 on, both ways.
  Fixture f;
  f.project.BackgroundColor = kBlack;
  f.project.CurrentMask = 7;
  f.composer.DisplayPic(path, f.surfaces.shownSurface);
  // For mask 7 every pixel of row 75 from x = 18 to x = 181 is pure image.
  for (int x = 18; x < 182; ++x)
    EXPECT_EQ(f.surfaces.shownSurface.screen().pixel(x, 75), pixelOf(kRed)) << x;
}

TEST(CompositionTest, CaptionsSitInTheirBandsAndAreClipped) {
  TempRoot root;
  const std::string path = writePicture(root, "p.bmp", kBlack, 400, 300);
  struct Case {
    int position;
    int top, bottom;
  };
  // Font size 24 taken as pixels: the bottom band starts at 138, the centre band is 69..81.
  for (const Case& c :
       {Case{kBottomRight, 138, 150}, Case{kCenter, 69, 81}, Case{kTopLeft, 0, 24}}) {
    Fixture f;
    f.project.CurrentCaptionText = std::string(60, 'W');
    f.project.CurrentCaptionPosition = c.position;
    f.composer.DisplayPic(path, f.surfaces.shownSurface);
    const Box box = boxOf(f.surfaces.shownSurface.screen(), kWhite);
    ASSERT_GE(box.right, 0) << c.position;
    EXPECT_GE(box.top, c.top) << c.position;
    EXPECT_LT(box.bottom, c.bottom) << c.position;
    EXPECT_EQ(f.composer.LastDrawnCaption(), std::string(60, 'W'));
  }
  // The empty fixture has no caption text, so no white pixel may appear even in the centre band.
  Fixture empty;
  empty.project.CurrentCaptionPosition = kCenter;
  empty.composer.DisplayPic(path, empty.surfaces.shownSurface);
  EXPECT_LT(boxOf(empty.surfaces.shownSurface.screen(), kWhite).right, 0)
      << "an empty caption draws nothing";
}

TEST(CompositionTest, AMissingImageLeavesTheBackground) {
  TempRoot root;
  Fixture f;
  f.project.BackgroundColor = kGreen;
  // A file whose contents are not a picture leaves the whole 200x150 surface in the background
  // colour.
  writeFile(root.file("text.bmp"), "not a picture");
  f.composer.DisplayPic(root.file("text.bmp"), f.surfaces.shownSurface);
  EXPECT_EQ(boxOf(f.surfaces.shownSurface.screen(), kGreen).width(), 200);
  EXPECT_EQ(boxOf(f.surfaces.shownSurface.screen(), kGreen).height(), 150);
}

// The list is a song followed by images a, b and c. On step 3, composeNextPicture draws the second
// image, then the first, then the second again, skipping the song and never reaching c.
TEST(CompositionTest, ShowPicDstAlternatesBetweenTheFirstTwoImagesWithTheirOwnSettings) {
  TempRoot root;
  Fixture f;
  f.project.ApplyCaptionToAll = f.project.ApplyMaskToAll = false;
  f.project.addMusic(root.file("song.mp3"));
  f.project.addImage(writePicture(root, "a.bmp", kRed, 400, 300));
  f.project.addImage(writePicture(root, "b.bmp", kGreen, 400, 300));
  f.project.addImage(writePicture(root, "c.bmp", kBlue, 400, 300));
  // Slot 2 is image b with mask 4, so its corner pixel shows the black background.
  f.project.setImageSettings(2, "", 0, 4);
  f.project.CurrentMask = 0;
  f.project.CurrentStep = 3;

  f.composer.composeNextPicture(f.surfaces.incomingSurface);
  EXPECT_EQ(f.surfaces.incomingSurface.screen().pixel(100, 75), pixelOf(kGreen))
      << "second image first";
  EXPECT_EQ(f.surfaces.incomingSurface.screen().pixel(1, 1), pixelOf(kBlack))
      << "with its own mask";
  // The image's own mask is used only while composing; the project's current mask is 0 again
  // afterwards.
  EXPECT_EQ(f.project.CurrentMask, 0) << "the current values are restored";
  f.composer.composeNextPicture(f.surfaces.incomingSurface);
  EXPECT_EQ(f.surfaces.incomingSurface.screen().pixel(100, 75), pixelOf(kRed));
  f.composer.composeNextPicture(f.surfaces.incomingSurface);
  EXPECT_EQ(f.surfaces.incomingSurface.screen().pixel(100, 75), pixelOf(kGreen));

  f.project.CurrentStep = 1;
  // The surface is filled white first, so the unchanged white centre shows that step 1 composes
  // nothing.
  f.surfaces.incomingSurface.canvas().fill(pixelOf(kWhite));
  f.composer.composeNextPicture(f.surfaces.incomingSurface);
  EXPECT_EQ(f.surfaces.incomingSurface.screen().pixel(100, 75), pixelOf(kWhite))
      << "only on steps 2 and 3";
}

TEST(CompositionTest, LoadImageSettingsFillsTheCurrentValuesWithoutMarkingAChange) {
  TempRoot root;
  Fixture f;
  f.project.ApplyCaptionToAll = f.project.ApplyMaskToAll = false;
  f.project.addImage(root.file("a.bmp"));
  f.project.setImageSettings(1, "Sea", kTopLeft, 6);
  MaskPanel panel;
  // Settings are found by path. The caption, position and mask become the project's current values
  // and the panel's selected tile, without setting Modified or leaving UpdatingCaptionControls on.
  const ImageSettings shown = f.composer.LoadImageSettings(root.file("a.bmp"), panel);
  EXPECT_EQ(shown.caption, "Sea");
  EXPECT_EQ(f.project.CurrentCaptionText, "Sea");
  EXPECT_EQ(f.project.CurrentCaptionPosition, kTopLeft);
  EXPECT_EQ(f.project.CurrentMask, 6);
  EXPECT_EQ(panel.selected(), 6);
  EXPECT_FALSE(f.project.UpdatingCaptionControls);
  EXPECT_FALSE(f.project.Modified);

  // A path with no image in the project resets the current values to an empty caption, position 0
  // and mask 0.
  f.composer.LoadImageSettings(root.file("unknown.bmp"), panel);
  EXPECT_EQ(f.project.CurrentCaptionText, "");
  EXPECT_EQ(f.project.CurrentCaptionPosition, 0);
  EXPECT_EQ(f.project.CurrentMask, 0);

  // A click by the user marks the change and asks for a redraw of the one selected image.
  EXPECT_TRUE(panel.select(3, f.project, 1));
  EXPECT_TRUE(f.project.Modified);
  EXPECT_FALSE(panel.select(3, f.project, 2));
}

TEST(CompositionTest, MaskFrameLinesSurroundTheTile) {
  const auto lines = MaskPanel::frameLines(100, 200, 600, 450);
  EXPECT_EQ(lines[0].x1, 70);
  EXPECT_EQ(lines[0].y2, 650);
  EXPECT_EQ(lines[1].x1, 700);
  EXPECT_EQ(lines[2].x1, 60);
  EXPECT_EQ(lines[2].y1, 180);
  EXPECT_EQ(lines[3].y1, 650);
}

}  // namespace
