#pragma once

// PreviewComposer: what the editor shows in its preview, decided from the project model — the
// picture being edited with the current caption, position and mask (DisplayPic), the next
// picture of a transition preview (composeNextPicture), and an image's stored settings loaded into
// the current editor values. It builds a PreviewScene and leaves the drawing to the composition; it
// shows no dialog and never reports an error.

#include <string>

#include "editor/logic/editor_project.h"
#include "engine/composition.h"
#include "engine/effect_surfaces.h"
#include "platform/clock/frame_clock.h"

class MaskPanel;

// The picture file `path` with the size it is shown at: its header's size, turned when the
// picture's orientation stands it on its side; zero when the header reader does not know it.
ScenePicture scenePicture(const std::string& path);

class PreviewComposer {
 public:
  PreviewComposer(EditorProject& project, EffectSurfaces& surfaces, FrameClock& clock);

  // The scene of the picture file `path` with the current caption, position and mask and the
  // background settings.
  PreviewScene sceneOf(const std::string& path) const;

  // Composes sceneOf(path) into `target` (shownSurface or incomingSurface).
  void DisplayPic(const std::string& path, Surface& target);

  // Composes the next of the first two images of the media list into `target` with that
  // image's stored settings; alternates between them, starting with the second. Does nothing
  // unless the transitions or text-effects page is showing.
  void composeNextPicture(Surface& target);

  // Copies the stored caption, position and mask of `path` into the current editor values
  // (and selects its mask tile in `panel`), while UpdatingCaptionControls is set. Returns the
  // settings, for the caption controls.
  ImageSettings LoadImageSettings(const std::string& path, MaskPanel& panel);

  const std::string& LastDrawnCaption() const { return lastDrawnCaption_; }
  // 1: the next composeNextPicture composes the second image; 2: the first.
  int PreviewImageToggle() const { return previewImageToggle_; }

 private:
  EditorProject& project_;
  EffectSurfaces& surfaces_;
  FrameClock& clock_;
  std::string lastDrawnCaption_;
  int previewImageToggle_ = 1;
};
