#pragma once

// Preview composition: paints one image with its caption, mask and the screen saver's
// background into a preview surface (DisplayPic), composes the next picture of a transition
// preview (ShowPicDst), and loads an image's stored settings into the current editor values.
// It reads the project model and draws on the preview surfaces; it shows no dialog and never
// reports an error: a step that fails is skipped and composition goes on.

#include <string>

#include "editor/core/devovi_vuviv_project.h"
#include "editor/preview/preview_surfaces.h"
#include "platform/clock/frame_clock.h"
#include "platform/raster/colour.h"

// The shrink factor that fits a w x h picture into a bw x bh box without enlarging it, as a
// 32-bit float; 1 when the picture is smaller than the box in the limiting dimension.
float FitScale(int w, int h, int bw, int bh);

// Mixes two colours: weight 0 gives `a`, 255 gives `b`.
Colour BlendColor(Colour a, Colour b, int weight);

// The rectangle and alignment of a caption position; `fontSize` is taken as pixels.
struct CaptionPlacement {
  int left, top, right, bottom;
  enum class Align { Left, Centre, Right } align;
};
CaptionPlacement captionPlacement(int position, int fontSize, int width, int height);

class MaskPanel;

class PreviewComposer {
 public:
  PreviewComposer(DevoviVuvivProject& project, PreviewSurfaces& surfaces, FrameClock& clock);

  // Composes the picture file `path` with the current caption, position and mask and the
  // background settings, and copies the result into `target` (PicDst or PicSource).
  void DisplayPic(const std::string& path, Surface& target);

  // Composes the next of the first two images of the media list into `target` with that
  // image's stored settings; alternates between them, starting with the second. Does nothing
  // unless the transitions or text-effects page is showing.
  void ShowPicDst(Surface& target);

  // Copies the stored caption, position and mask of `path` into the current editor values
  // (and selects its mask tile in `panel`), while UpdatingCaptionControls is set. Returns the
  // settings, for the caption controls.
  ImageSettings LoadImageSettings(const std::string& path, MaskPanel& panel);

  const std::string& LastDrawnCaption() const { return lastDrawnCaption_; }
  // 1: the next ShowPicDst composes the second image; 2: the first.
  int PreviewImageToggle() const { return previewImageToggle_; }

 private:
  void drawBackground();
  void applyMask(int mask);
  void drawCaption();

  DevoviVuvivProject& project_;
  PreviewSurfaces& surfaces_;
  FrameClock& clock_;
  std::string lastDrawnCaption_;
  int previewImageToggle_ = 1;
};
