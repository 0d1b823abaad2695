/*
 * Runs Save Project, Open Project, the check for missing media and background files, and list
 * selection, all over a ProjectContext. Save refuses fewer than two images, asks for a path and
 * whether to replace it, commits the current editor values and options into the project, and
 * writes the file. Open offers to save a modified project, reads the chosen file into a copy, and
 * replaces the live project only when reading succeeded; it then runs CheckFilePath, applies
 * options and selects entry 0. The project flags Loading and CheckingPaths change
 * selectMediaEntry: while the project is loading it commits nothing, and while paths are being
 * checked it does nothing at all.
 */
#include "editor/logic/project_commands.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "formats/decimal_text.h"
#include "formats/project_file.h"
#include "platform/system/fixed_names.h"

namespace {

const std::vector<FileFilter> kProjectFilters = {{"Screen Saver Project(*.QVX)", "*.QVX"}};

void tell(ProjectContext& context, std::string text, std::string title, MessageIcon icon) {
  // An Ok-only message: its answer is discarded.
  context.prompts.message({std::move(text), std::move(title), icon, MessageButtons::Ok});
}

// Asks for a project file in the program's project folder; nothing when the user cancels, in
// which case the main window has the focus again.
std::optional<std::string> chooseProjectFile(ProjectContext& context, FileDialogKind kind,
                                             std::string title) {
  FileDialogRequest dialog;
  dialog.kind = kind;
  dialog.title = std::move(title);
  dialog.filters = kProjectFilters;
  dialog.defaultExtension = "QVX";
  // Every project dialog opens in the "Project" folder under the program folder.
  dialog.startFolder = resolveFixedName(context.paths.programFolder(), "Project");
  dialog.rememberAs = RememberedFolder::Projects;
  const std::optional<std::vector<std::string>> chosen = context.prompts.chooseFiles(dialog);
  // Both a cancelled dialog and an empty selection count as cancelling; of several chosen files
  // only the first is used.
  if (!chosen || chosen->empty()) {
    context.view.focusMainWindow();
    return std::nullopt;
  }
  return chosen->front();
}

// Empties the media list as the Clear command does, and tells the window.
void clearMedia(ProjectContext& context) {
  // When ClearMedia reports false, the view is told nothing.
  if (!context.project.ClearMedia()) return;
  context.view.mediaListChanged();
  context.view.clearPreview();
  context.view.hidePanels();
  context.view.setPictureInfo("Preview");
  context.view.setMediaLabel(kMediaLabelDefault);
}

// Removes the selected entries the way the Delete command does, except that the current
// editor values are not committed first: the remaining images keep the settings they have.
void removeEntries(ProjectContext& context, const std::vector<std::size_t>& positions) {
  EditorProject& project = context.project;
  if (project.MediaItems().empty()) return;
  // The old selection is dropped; selectMediaEntry below sets a new one only if an image remains.
  project.SelectedImages = {-1};
  bool imageRemoved = false;
  // Positions past the end are ignored here. Picture info is reset only when an image is among the
  // removed entries, so removing songs alone leaves it as it is.
  for (const std::size_t position : positions) {
    if (position < project.MediaItems().size() && !isMusicPath(project.MediaItems()[position])) {
      imageRemoved = true;
    }
  }
  project.removeEntries(positions);
  context.view.mediaListChanged();
  if (imageRemoved) context.view.setPictureInfo("Preview");
  context.clock.letPendingEventsRun();
  context.view.hidePanels();
  // The preview is cleared only when no image is left.
  if (project.ImageCount() == 0) context.view.clearPreview();
  context.clock.letPendingEventsRun();
  if (project.MediaItems().empty()) {
    context.view.setMediaLabel(kMediaLabelDefault);
  } else {
    // The first remaining image becomes the selection; if only songs remain, nothing is selected,
    // but the label still shows the counts.
    for (std::size_t position = 0; position < project.MediaItems().size(); ++position) {
      if (isMusicPath(project.MediaItems()[position])) continue;
      selectMediaEntry(context, position);
      break;
    }
    context.view.setMediaLabel(mediaCountsText(project.ImageCount(), project.MusicCount()));
  }
  // During Open this marks the project modified, but OpenProject clears Modified again at its end.
  project.markModified();
}

bool fileExists(const std::string& path) {
  // The error_code overload makes an unreadable path count as missing instead of throwing.
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

void selectMediaEntry(ProjectContext& context, std::size_t position) {
  EditorProject& project = context.project;
  // Ignored while paths are being checked and for positions past the end of the list.
  if (project.CheckingPaths || position >= project.MediaItems().size()) return;
  // The values being edited are first stored into the previously selected image, unless there is
  // no image or a project is loading.
  if (project.ImageCount() > 0 && !project.Loading) project.CommitImageSettings();
  const std::string& entry = project.MediaItems()[position];
  if (isMusicPath(entry)) {
    context.view.hidePanels();
    return;
  }
  context.clock.letPendingEventsRun();
  project.SelectedImages = {static_cast<std::int32_t>(position)};
  // Settings are looked up by the entry's ordinal among images, not by its list position.
  const ImageSettings& slot = project.ImageSlot(project.imageOrdinalOf(entry));
  project.UpdatingCaptionControls = true;
  project.CurrentCaptionText = slot.caption;
  project.CurrentCaptionPosition = slot.position;
  project.CurrentMask = slot.mask;
  project.UpdatingCaptionControls = false;
  context.view.entrySelected(position);
}

CommandResult SaveProject(ProjectContext& context) {
  EditorProject& project = context.project;
  // Zero or one image refuses the save before any dialog appears.
  if (project.ImageCount() <= 1) {
    tell(context,
         "Please add more images. Program requires at least two images in the screen saver.",
         "Information", MessageIcon::Information);
    return CommandResult::Refused;
  }

  const std::optional<std::string> chosen =
      chooseProjectFile(context, FileDialogKind::Save, "Save Screen Saver Project as...");
  if (!chosen) return CommandResult::Cancelled;
  const std::string& path = *chosen;

  // The old project stays until the new one is completely written (see writeProjectFile).
  if (context.files.exists(path)) {
    const Answer answer =
        context.prompts.message({"The file already exists. Do you want to replace it?",
                                 "Information", MessageIcon::Warning, MessageButtons::YesNo});
    if (answer != Answer::Yes) return CommandResult::Cancelled;
  }

  // The current editor values and the options go into the project before the length check and the
  // write, so the file holds the latest edits.
  project.CommitImageSettings();
  context.clock.letPendingEventsRun();
  project.GatherOptions(context.options);

  // overlongProjectValue gives a message when some value is too long to store; nothing is written
  // then.
  if (std::optional<std::string> overlong = overlongProjectValue(project)) {
    tell(context, *overlong, "Information", MessageIcon::Information);
    context.view.focusMainWindow();
    return CommandResult::Refused;
  }
  if (Status written = writeProjectFile(context.files, path, project); !written) {
    tell(context, "The project could not be saved. " + written.message(), "Error",
         MessageIcon::Critical);
    context.view.focusMainWindow();
    return CommandResult::Failed;
  }
  // Modified is cleared only after a successful write.
  project.Modified = false;
  context.view.focusMainWindow();
  return CommandResult::Done;
}

CommandResult OpenProject(ProjectContext& context) {
  EditorProject& project = context.project;
  // The question is asked only for a modified project with more than one image; a project with
  // fewer images is replaced without asking.
  if (project.ImageCount() > 1 && project.Modified) {
    const Answer answer = context.prompts.message(
        {"Screen saver has been modified, save it as a project ?", "Information",
         MessageIcon::Information, MessageButtons::YesNoCancel});
    if (answer == Answer::Yes) {
      // Yes saves, and Open then ends without opening anything, whatever the save returned; any
      // answer other than Yes or No cancels.
      SaveProject(context);
      return CommandResult::SavedInstead;
    }
    if (answer != Answer::No) return CommandResult::Cancelled;
  }

  const std::optional<std::string> chosen =
      chooseProjectFile(context, FileDialogKind::Open, "Open Screen Saver Project");
  if (!chosen) return CommandResult::Cancelled;

  // Set before the copy, so the loaded copy carries Loading = true too and keeps it after the move
  // until it is cleared below.
  project.Loading = true;
  // The file is read completely into a copy first: a file that cannot be read leaves the
  // project being edited, its options and its media list exactly as they were.
  EditorProject loaded = project;
  loaded.ClearMedia();
  if (Status read = readProjectFile(*chosen, loaded); !read) {
    project.Loading = false;
    tell(context, read.message(), "Error", MessageIcon::Critical);
    context.view.focusMainWindow();
    return CommandResult::Failed;
  }
  // The live list is emptied first so the view hears of the clearing, and only then is the loaded
  // project moved in.
  clearMedia(context);
  project = std::move(loaded);
  context.view.mediaListChanged();
  context.clock.letPendingEventsRun();

  // Runs while Loading is still set, so any selection it makes commits nothing over the values
  // read from the file.
  CheckFilePath(context);
  project.ApplyOptions(context.options);
  // If entry 0 is a song, this only hides the panels.
  selectMediaEntry(context, 0);
  context.view.optionsApplied();
  context.view.setMediaLabel(mediaCountsText(project.ImageCount(), project.MusicCount()));

  project.Loading = false;
  project.Modified = false;
  context.view.focusMainWindow();
  return CommandResult::Done;
}

void CheckFilePath(ProjectContext& context) {
  EditorProject& project = context.project;
  // While set, selectMediaEntry does nothing, so selections made during the check leave the editor
  // values alone.
  project.CheckingPaths = true;
  std::vector<std::size_t> missing;
  for (std::size_t position = 0; position < project.MediaItems().size(); ++position) {
    if (!fileExists(project.MediaItems()[position])) missing.push_back(position);
  }
  context.clock.letPendingEventsRun();

  if (!missing.empty()) {
    // The missing entries are shown selected, and the flag is cleared before removeEntries so that
    // its selectMediaEntry can select the first remaining image.
    context.view.entriesSelected(missing);
    project.CheckingPaths = false;
    tell(context,
         "Some media files of the screen saver is missing, program will delete them from the "
         "list !\nThis is probably because the files were moved or deleted on the harddisk.",
         "Error", MessageIcon::Information);
    removeEntries(context, missing);
  }

  // A missing background file also switches the background to a solid colour.
  if (!project.BackgroundPicture.empty() && !fileExists(project.BackgroundPicture)) {
    project.BackgroundPicture.clear();
    project.Background = BackgroundKind::SolidColour;
    tell(context, "Can't find the background picture file !", "Error", MessageIcon::Information);
  }
  project.CheckingPaths = false;
}
