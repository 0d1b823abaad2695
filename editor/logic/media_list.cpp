/*
 * Keeps the list's own selection, one flag per entry, and the focused position, in step with the
 * project's entries. The add and delete commands change the entries and resize or reset the flags.
 * Then, through selectOnly or SelectMediaEntry, they commit the previous image's settings and load
 * those of the newly selected image. SelectMediaEntry alone fills SelectedImages, which selectMask
 * reads. The view is told after each change so that the window can mirror the selection.
 */
#include "editor/logic/media_list.h"

#include <algorithm>

#include "editor/logic/song_check.h"
#include "formats/image_header.h"

MediaList::MediaList(EditorProject& project, Prompts& prompts, PreviewComposer& composer,
                     EffectSurfaces& surfaces, MaskPanel& maskPanel, FrameClock& clock,
                     MediaListView& view)
    : project_(project),
      prompts_(prompts),
      composer_(composer),
      surfaces_(surfaces),
      maskPanel_(maskPanel),
      clock_(clock),
      view_(view) {}

void MediaList::setSelection(std::vector<bool> selected, int focused) {
  // The flags are padded with false or cut to the entry count, and a focus outside the list
  // becomes -1, so later indexing stays within the entries.
  selected.resize(project_.MediaItems().size(), false);
  selected_ = std::move(selected);
  focused_ = focused >= 0 && focused < static_cast<int>(selected_.size()) ? focused : -1;
}

void MediaList::selectOnly(int position) {
  std::vector<bool> selected(project_.MediaItems().size(), false);
  if (position >= 0 && position < static_cast<int>(selected.size())) {
    selected[static_cast<std::size_t>(position)] = true;
  }
  setSelection(std::move(selected), position);
  view_.mediaListChanged();
  SelectMediaEntry();
}

int MediaList::firstImagePosition() const {
  const auto& items = project_.MediaItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!isMusicPath(items[i])) return static_cast<int>(i);
  }
  return -1;
}

std::string MediaList::mediaLabel() const {
  if (project_.MediaItems().empty()) return kMediaLabelDefault;
  return mediaCountsText(project_.ImageCount(), project_.MusicCount());
}

bool MediaList::selectMask(int n) {
  // Only non-negative positions count, so the placeholder {-1} counts as zero images and the
  // preview is composed only for a single real image.
  const auto& selected = project_.SelectedImages;
  const auto images = std::count_if(selected.begin(), selected.end(),
                                    [](std::int32_t position) { return position >= 0; });
  if (!maskPanel_.select(n, project_, static_cast<int>(images))) return false;
  composer_.DisplayPic(project_.MediaItems()[static_cast<std::size_t>(selected.front())],
                       surfaces_.shownSurface);
  return true;
}

bool MediaList::imageFocused() const {
  const auto& items = project_.MediaItems();
  return focused_ >= 0 && static_cast<std::size_t>(focused_) < items.size() &&
         !isMusicPath(items[static_cast<std::size_t>(focused_)]);
}

void MediaList::projectOpened() {
  if (project_.ImageCount() == 0 || imageFocused()) return;
  view_.showImageSettings(composer_.LoadImageSettings(project_.ImageSlot(1).path, maskPanel_));
}

void MediaList::cleared() {
  selected_.clear();
  focused_ = -1;
  pictureInfo_ = kPictureInfoDefault;
  view_.mediaListChanged();
}

int MediaList::addImagePaths(const std::vector<std::string>& paths) {
  int added = 0;
  for (const std::string& path : paths) {
    const auto& items = project_.MediaItems();
    // A path already listed, or one whose header is not a recognised picture, is skipped silently;
    // only a successful addImage counts.
    if (std::find(items.begin(), items.end(), path) != items.end()) continue;
    if (ReadImageHeader(path).Format == kImageFormatNotRecognised) continue;
    if (project_.addImage(path)) ++added;
  }
  selected_.resize(project_.MediaItems().size(), false);
  return added;
}

namespace {

// Both add commands ask the same way: one filter, several files, a preview beside the list.
FileDialogRequest addFilesRequest(std::string title, FileFilter filter, std::string startFolder,
                                  FilePreview preview, RememberedFolder rememberAs) {
  FileDialogRequest request;
  request.kind = FileDialogKind::Open;
  request.title = std::move(title);
  request.filters = {std::move(filter)};
  request.startFolder = std::move(startFolder);
  request.multiSelect = true;
  request.preview = preview;
  request.rememberAs = rememberAs;
  return request;
}

}  // namespace

void MediaList::AddImageFiles(const std::string& startFolder) {
  const auto answer = prompts_.chooseFiles(
      addFilesRequest("Add image files", {"Image files(*.BMP,*.JPG,*.GIF)", "*.BMP;*.Jpg;*.Gif"},
                      startFolder, FilePreview::Image, RememberedFolder::Pictures));
  if (!answer) return;
  clock_.letPendingEventsRun();
  addImagePaths(*answer);
  clock_.letPendingEventsRun();
  view_.mediaListChanged();
  if (!project_.MediaItems().empty()) {
    // The last selected entry is shown again; with nothing selected, the first image.
    int chosen = -1;
    // The last set flag wins: with entries 1 and 4 selected, entry 4 becomes focused.
    for (std::size_t i = 0; i < selected_.size(); ++i) {
      if (selected_[i]) chosen = static_cast<int>(i);
    }
    if (chosen >= 0) {
      focused_ = chosen;
      view_.mediaListChanged();
      SelectMediaEntry();
    } else if (const int first = firstImagePosition(); first >= 0) {
      selectOnly(first);
    }
  }
  // Modified is set directly, not through markModified, so it is set even while Loading, but only
  // when at least one image is listed.
  if (project_.ImageCount() > 0) project_.Modified = true;
  view_.mediaListChanged();
}

int MediaList::addMusicPaths(const std::vector<std::string>& paths, MediaControl& control) {
  int added = 0;
  for (const std::string& path : paths) {
    // Music is never compared with the list: the same song may be added twice. A file the
    // list would not count as music (another extension) is not taken, however it plays.
    if (!isMusicPath(path) || !CheckSong(control, path)) continue;
    project_.addMusic(path);
    ++added;
  }
  selected_.resize(project_.MediaItems().size(), false);
  return added;
}

void MediaList::AddMusicFiles(const std::string& startFolder,
                              const MediaControlFactory& newControl) {
  const auto answer = prompts_.chooseFiles(
      addFilesRequest("Add music files", {"Music files(*.Mid,*.Wav,*.Mp3)", "*.Mid;*.Wav;*.Mp3"},
                      startFolder, FilePreview::Music, RememberedFolder::Music));
  if (!answer) return;
  // The project is marked as soon as the dialog returns files, even if CheckSong then refuses
  // every one of them.
  project_.markModified();
  clock_.letPendingEventsRun();
  // Without a factory, or when it yields no control, no song is added.
  if (const std::unique_ptr<MediaControl> control = newControl ? newControl() : nullptr) {
    addMusicPaths(*answer, *control);
  }
  clock_.letPendingEventsRun();
  view_.mediaListChanged();
}

void MediaList::DeleteSelectedMedia() {
  if (project_.MediaItems().empty()) return;
  // The caption and mask values are committed while SelectedImages still names the images they
  // came from. Only after that is it set to the placeholder.
  if (project_.ImageCount() > 0) project_.CommitImageSettings();
  project_.SelectedImages = {-1};
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < selected_.size() && i < project_.MediaItems().size(); ++i) {
    if (!selected_[i]) continue;
    positions.push_back(i);
    // Deleting any selected image resets the picture information to its default.
    if (!isMusicPath(project_.MediaItems()[i])) pictureInfo_ = kPictureInfoDefault;
  }
  project_.removeEntries(positions);
  // The positions have shifted, so every flag is cleared and the focus is dropped.
  selected_.assign(project_.MediaItems().size(), false);
  focused_ = -1;
  clock_.letPendingEventsRun();
  view_.hidePanels();
  if (project_.ImageCount() == 0) surfaces_.shownSurface.clear();
  clock_.letPendingEventsRun();
  view_.mediaListChanged();
  // The first remaining image, if any, is selected and shown; a list holding only songs is left
  // with nothing selected.
  if (const int first = firstImagePosition(); first >= 0) selectOnly(first);
  project_.markModified();
}

void MediaList::SelectMediaEntry() {
  if (project_.CheckingPaths || project_.MediaItems().empty()) return;
  // Here SelectedImages still holds the previous selection, so the commit goes to the images
  // selected before this click. Nothing is committed while a project loads.
  if (project_.ImageCount() > 0 && !project_.Loading) project_.CommitImageSettings();
  if (focused_ < 0 || isMusicPath(project_.MediaItems()[static_cast<std::size_t>(focused_)])) {
    view_.hidePanels();
    return;
  }
  clock_.letPendingEventsRun();
  std::vector<std::int32_t> images;
  for (std::size_t i = 0; i < selected_.size() && i < project_.MediaItems().size(); ++i) {
    if (selected_[i] && !isMusicPath(project_.MediaItems()[i])) {
      images.push_back(static_cast<std::int32_t>(i));
    }
  }
  // Songs in a mixed selection are left out; with no image, SelectedImages holds the single
  // placeholder -1.
  project_.SelectedImages = images.empty() ? std::vector<std::int32_t>{-1} : images;
  // Several selected images only update SelectedImages; settings and preview load for a single
  // image.
  if (images.size() != 1) return;
  // The one selected image is the one the next commit writes to, so it is the one shown, even
  // when a Ctrl-click has just left the focus on an entry it deselected.
  const std::string& path = project_.MediaItems()[static_cast<std::size_t>(images.front())];
  view_.showImageSettings(composer_.LoadImageSettings(path, maskPanel_));
  composer_.DisplayPic(path, surfaces_.shownSurface);
  DoFile(path);
}

void MediaList::DoFile(const std::string& path) {
  pictureInfo_ = pictureInfoText(ReadImageHeader(path));
  clock_.letPendingEventsRun();
}
