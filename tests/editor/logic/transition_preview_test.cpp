#include "editor/logic/transition_preview.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

#include "engine/frame_recorder.h"
#include "tests/support/picture_writer.h"
#include "tests/support/temp_root.h"

namespace {

constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;

// The editor's preview with two images (red, then green) on the transitions page; the first
// frame of every preview is kept.
struct Editor {
  explicit Editor(const TempRoot& root) {
    project.addImage(writePicture(root, "red.bmp", kRed, 400, 300));
    project.addImage(writePicture(root, "green.bmp", kGreen, 400, 300));
    project.CurrentStep = 3;
    recorder.setHandler([this](std::size_t frame, std::int32_t, const PixelImage& shown) {
      if (frame == firstFrameOfClick) firstFrames.push_back(shown);
      if (duringWait) duringWait();
    });
  }
  EditorProject project;
  EffectSurfaces surfaces;
  FrameRecorder recorder{surfaces};
  UniformRandom random{7};
  EffectContext context{surfaces, recorder.clock(), random};
  PreviewComposer composer{project, surfaces, recorder.clock()};
  TransitionPreview preview{project, composer, context};
  // Plays row `index` as a click does, keeping the first frame it draws.
  void click(std::size_t index) {
    firstFrameOfClick = recorder.clock().frameCount();
    preview.click(index);
  }
  std::size_t firstFrameOfClick = 0;
  std::vector<PixelImage> firstFrames;
  std::function<void()> duringWait;
};

constexpr std::size_t kSideWipe = 3;
constexpr std::size_t kBoxWipe = 5;

TEST(TransitionPreviewTest, TheCountersAreSharedByEveryEffect) {
  TempRoot root;
  Editor editor(root);
  editor.click(kSideWipe);  // variant 0: column 0 first
  editor.click(kBoxWipe);   // variant 1: opens from the centre, nothing at the border yet
  editor.click(kBoxWipe);   // variant 0 again: the outermost outline first
  ASSERT_EQ(editor.firstFrames.size(), 3u);
  // Side wipe variant 0 (left to right) reveals the green picture's column 0 first.
  EXPECT_EQ(editor.firstFrames[0].pixel(0, 100), pixelOf(kGreen));
  EXPECT_NE(editor.firstFrames[0].pixel(1, 100), pixelOf(kGreen));
  // Box wipe variant 1 (from the centre) draws nothing at the border in its first frame: the
  // corner still shows the green picture the side wipe left, not the red one coming in.
  EXPECT_EQ(editor.firstFrames[1].pixel(0, 0), pixelOf(kGreen));
  // Box wipe variant 0 (from the border) draws the outermost outline of the green picture
  // first, over the red one the previous preview left.
  EXPECT_EQ(editor.firstFrames[2].pixel(0, 0), pixelOf(kGreen));
  EXPECT_EQ(editor.firstFrames[2].pixel(100, 75), pixelOf(kRed));
  EXPECT_EQ(editor.preview.counters().VariantCycle2, 1)
      << "wrapped to 0 before the third, then advanced";
  EXPECT_EQ(editor.preview.counters().VariantCycle4, 3);
}

TEST(TransitionPreviewTest, PreviewsAlternateBetweenTheFirstTwoImagesStartingWithTheSecond) {
  TempRoot root;
  Editor editor(root);
  editor.preview.click(kSideWipe);
  EXPECT_EQ(editor.surfaces.compose().pixel(100, 75), pixelOf(kGreen));
  EXPECT_TRUE(editor.surfaces.shownSurface.persistent());
  EXPECT_TRUE(editor.surfaces.container.isOnTop(editor.surfaces.shownSurface));
  editor.surfaces.shownSurface.repaint();
  EXPECT_EQ(editor.surfaces.shownSurface.screen().pixel(100, 75), pixelOf(kGreen))
      << "kept on a repaint";
  editor.preview.click(kSideWipe);
  EXPECT_EQ(editor.surfaces.compose().pixel(100, 75), pixelOf(kRed));
  EXPECT_TRUE(editor.project.Modified);
  EXPECT_FALSE(editor.preview.TransitionBusy());
}

TEST(TransitionPreviewTest, AClickWhilePlayingStartsNothingButMarksAChange) {
  TempRoot root;
  Editor editor(root);
  int nestedWaits = -1;
  editor.duringWait = [&] {
    if (nestedWaits >= 0) return;
    EXPECT_TRUE(editor.preview.TransitionBusy());
    editor.project.Modified = false;
    const std::size_t before = editor.recorder.clock().frameCount();
    editor.preview.click(kBoxWipe);
    nestedWaits = static_cast<int>(editor.recorder.clock().frameCount() - before);
    EXPECT_TRUE(editor.project.Modified);
  };
  editor.preview.click(kSideWipe);
  EXPECT_EQ(nestedWaits, 0);
  EXPECT_EQ(editor.recorder.clock().frameCount(), 200u) << "only the side wipe played";
  EXPECT_EQ(editor.preview.counters().VariantCycle4, 1) << "the ignored click advanced nothing";
}

TEST(TransitionPreviewTest, ClicksWhileSelectingInBulkOrLoadingDoNothing) {
  TempRoot root;
  Editor editor(root);
  for (bool* flag : {&editor.project.BulkSelecting, &editor.project.Loading}) {
    *flag = true;
    editor.preview.click(kSideWipe);
    *flag = false;
  }
  EXPECT_EQ(editor.recorder.clock().frameCount(), 0u);
  EXPECT_FALSE(editor.project.Modified);
  EXPECT_EQ(editor.preview.counters().VariantCycle4, 0);
}

}  // namespace
