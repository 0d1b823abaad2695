/*
 * Builds the preview scenes from the project model and composes them into a target surface.
 * scenePicture sizes a picture from its file header, and sceneOf copies the current caption,
 * position, mask, font and background values out of the project into a PreviewScene. DisplayPic
 * passes that scene, with the effect surfaces and clock, to the free ::DisplayPic and remembers
 * the caption it drew. composeNextPicture puts an image's stored settings into the current editor
 * values for one draw and then restores them, while LoadImageSettings copies them in for good. The
 * project, surfaces and clock are references shared with the caller for the composer's whole life.
 */
#include "editor/logic/preview_composer.h"

#include <algorithm>
#include <optional>

#include "editor/logic/mask_panel.h"
#include "formats/image_header.h"
#include "platform/raster/picture_file.h"

ScenePicture scenePicture(const std::string& path) {
  const ImageHeaderInfo header = ReadImageHeader(path);
  // An unrecognised format or a size that is not positive gives a picture of size 0 x 0 that still
  // carries its path.
  if (header.Format == kImageFormatNotRecognised || header.Width <= 0 || header.Height <= 0) {
    return {path, 0, 0};
  }
  const PictureSize shown = shownPictureSize(path, header.Width, header.Height);
  return {path, shown.width, shown.height};
}

PreviewComposer::PreviewComposer(EditorProject& project, EffectSurfaces& surfaces,
                                 FrameClock& clock)
    : project_(project), surfaces_(surfaces), clock_(clock) {}

PreviewScene PreviewComposer::sceneOf(const std::string& path) const {
  PreviewScene scene;
  scene.picture = scenePicture(path);
  scene.background = project_.Background;
  scene.backgroundColour = project_.BackgroundColor;
  scene.gradientFromColour = project_.GradientFromColor;
  // Only a picture background reads its file.
  if (project_.Background == BackgroundKind::Picture) {
    // An empty background path gives a default ScenePicture without reading any header.
    scene.backgroundPicture = project_.BackgroundPicture.empty()
                                  ? ScenePicture{}
                                  : scenePicture(project_.BackgroundPicture);
  }
  scene.mask = project_.CurrentMask;
  scene.caption = project_.CurrentCaptionText;
  scene.captionPosition = project_.CurrentCaptionPosition;
  scene.fontSize = project_.FontSize;
  scene.fontColour = project_.FontColor;
  return scene;
}

void PreviewComposer::DisplayPic(const std::string& path, Surface& target) {
  ::DisplayPic(sceneOf(path), surfaces_, target, clock_);
  // Records the caption current at draw time; inside composeNextPicture that is the composed
  // image's stored caption, because the restore comes after this call.
  lastDrawnCaption_ = project_.CurrentCaptionText;
}

void PreviewComposer::composeNextPicture(Surface& target) {
  // Runs only while CurrentStep is 2 or 3; on any other step the target is not even cleared.
  if (project_.CurrentStep != 2 && project_.CurrentStep != 3) return;
  target.clear();
  const auto& items = project_.MediaItems();
  int first = -1;
  int second = -1;
  // Music entries are skipped, and the scan stops at the second image: for [song, a, song, b, c],
  // first is 1 and second is 3.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (isMusicPath(items[i])) continue;
    if (first < 0) {
      first = static_cast<int>(i);
    } else {
      second = static_cast<int>(i);
      break;
    }
  }
  int chosen;
  // The toggle starts at 1, so the first call composes the second image and sets it to 2, and the
  // next call composes the first; with a single image, the second-image turn finds -1 and composes
  // an empty path.
  if (previewImageToggle_ == 2) {
    chosen = first;
    previewImageToggle_ = 1;
  } else {
    chosen = second;
    previewImageToggle_ = 2;
  }
  const std::string path = chosen >= 0 ? items[static_cast<std::size_t>(chosen)] : std::string();
  const ImageSettings& stored = project_.ImageSlot(project_.imageOrdinalOf(path));

  // sceneOf reads the current fields, so the stored settings are swapped in for this one draw and
  // the user's current values are put back afterwards.
  const std::string savedCaption = project_.CurrentCaptionText;
  const std::int32_t savedPosition = project_.CurrentCaptionPosition;
  const std::int32_t savedMask = project_.CurrentMask;
  project_.CurrentMask = stored.mask;
  project_.CurrentCaptionPosition = stored.position;
  project_.CurrentCaptionText = stored.caption;
  clock_.letPendingEventsRun();
  DisplayPic(path, target);
  project_.CurrentCaptionText = savedCaption;
  project_.CurrentCaptionPosition = savedPosition;
  project_.CurrentMask = savedMask;
  clock_.letPendingEventsRun();
}

// The caption text and position are assigned directly, but the mask is set through panel.select,
// which is given the project. UpdatingCaptionControls stays set throughout, and a copy of the
// settings is returned.
ImageSettings PreviewComposer::LoadImageSettings(const std::string& path, MaskPanel& panel) {
  project_.UpdatingCaptionControls = true;
  const ImageSettings stored = project_.ImageSlot(project_.imageOrdinalOf(path));
  project_.CurrentCaptionText = stored.caption;
  project_.CurrentCaptionPosition = stored.position;
  panel.select(stored.mask, project_, 0);
  project_.UpdatingCaptionControls = false;
  clock_.letPendingEventsRun();
  return stored;
}
