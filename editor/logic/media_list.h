#pragma once

// MediaList: the logic of the media list of the first step — adding images and songs,
// deleting entries, following the selection with the per-image settings, the preview
// and the picture information, and the label above the list. It keeps the list's selection
// itself; the window mirrors it and tells it what the user clicked. Dialogs go through Prompts.

#include <cstddef>
#include <string>
#include <vector>

#include "editor/logic/editor_project.h"
#include "editor/logic/mask_panel.h"
#include "editor/logic/preview_composer.h"
#include "platform/clock/frame_clock.h"
#include "platform/media/media_control.h"
#include "platform/prompts/prompts.h"

inline constexpr const char* kPictureInfoDefault = "Preview";

// What the window hears about: it shows the list, the labels and the panels.
class MediaListView {
 public:
  virtual ~MediaListView() = default;
  // The entries, their selection or the focused entry changed.
  virtual void mediaListChanged() {}
  // The background, caption and mask panels are to be hidden.
  virtual void hidePanels() {}
  // The caption controls are to show these settings of the selected image.
  virtual void showImageSettings(const ImageSettings& /*settings*/) {}
};

class MediaList {
 public:
  MediaList(EditorProject& project, Prompts& prompts, PreviewComposer& composer,
            EffectSurfaces& surfaces, MaskPanel& maskPanel, FrameClock& clock, MediaListView& view);

  // The Image command: asks for picture files and adds those that are pictures and not listed.
  void AddImageFiles(const std::string& startFolder);
  // Adds paths as the Image command does once the dialog answered (also used by the CLI and
  // tests). Returns how many were added.
  int addImagePaths(const std::vector<std::string>& paths);
  // The Music command: asks for songs and appends every one CheckSong accepts, on a control
  // made fresh for the command. The selection does not change.
  void AddMusicFiles(const std::string& startFolder, const MediaControlFactory& newControl);
  // Adds songs as the Music command does once the dialog answered. Returns how many were added.
  int addMusicPaths(const std::vector<std::string>& paths, MediaControl& control);
  // The Delete command: removes the selected entries.
  void DeleteSelectedMedia();
  // Follows a click (or key) in the list: the window has set the selection and focus first.
  void SelectMediaEntry();

  // The list's selection and focused entry, as the window shows them.
  const std::vector<bool>& selection() const { return selected_; }
  int focused() const { return focused_; }
  void setSelection(std::vector<bool> selected, int focused);
  // Selects exactly one entry and focuses it, then runs SelectMediaEntry.
  void selectOnly(int position);

  // The label above the list and the picture information under the preview.
  std::string mediaLabel() const;
  const std::string& pictureInfo() const { return pictureInfo_; }
  // Back to the start of an empty list (after Clear).
  void cleared();
  // A click on mask tile n (0..7): the tile becomes the current mask, and when exactly one
  // image is selected its preview is composed again with that mask. Returns whether it was.
  bool selectMask(int n);
  // Whether the focused entry is an image: only then do the background, caption and mask
  // panels open.
  bool imageFocused() const;
  // A project was opened. When no image is focused (the list starts with a song), the caption
  // and mask controls would still hold the previous project's values, which the next commit
  // would write into the images just loaded: the first image's stored values are shown instead.
  void projectOpened();

  // Writes the picture information of `path` (DoFile).
  void DoFile(const std::string& path);

 private:
  int firstImagePosition() const;

  EditorProject& project_;
  Prompts& prompts_;
  PreviewComposer& composer_;
  EffectSurfaces& surfaces_;
  MaskPanel& maskPanel_;
  FrameClock& clock_;
  MediaListView& view_;
  std::vector<bool> selected_;
  int focused_ = -1;
  std::string pictureInfo_ = kPictureInfoDefault;
};
