/*
 * Handles the background panel: the kind buttons, the background swatch and the gradient swatch.
 * The background swatch opens a picture file dialog or a colour dialog depending on the current
 * kind. Colour choices go through askColour, and a cancelled dialog leaves the values alone.
 */
#include "editor/logic/background_panel.h"

#include <optional>
#include <vector>

namespace {

// Opens the full colour dialog on `initial`; it is empty when no colour comes back.
std::optional<Colour> askColour(Colour initial, Prompts& prompts) {
  ColourRequest request;
  request.initial = initial;
  request.fullOpen = true;
  return prompts.chooseColour(request);
}

}  // namespace

void chooseBackgroundKind(EditorProject& project, BackgroundKind kind) {
  project.Background = kind;
  project.markModified();
}

BackgroundSwatchChoice chooseBackgroundSwatch(EditorProject& project, Prompts& prompts,
                                              const std::string& startFolder) {
  BackgroundSwatchChoice change = BackgroundSwatchChoice::None;
  if (project.Background == BackgroundKind::Picture) {
    FileDialogRequest request;
    request.title = "Select BackGround Picture";
    request.filters = {{"Images(*.BMP,*.JPG,*.GIF)", "*.BMP;*.Jpg;*.Gif"}};
    request.startFolder = startFolder;
    request.preview = FilePreview::Image;
    request.rememberAs = RememberedFolder::Pictures;
    // Only the first chosen file is used, and an empty list counts as cancelled.
    if (const auto chosen = prompts.chooseFiles(request); chosen && !chosen->empty()) {
      project.BackgroundPicture = chosen->front();
      change = BackgroundSwatchChoice::NewPicture;
    }
  } else if (const auto colour = askColour(project.BackgroundColor, prompts)) {
    project.BackgroundColor = *colour;
    change = BackgroundSwatchChoice::NewColour;
  }
  // Runs on every path, cancelled ones included.
  project.markModified();
  return change;
}

bool chooseGradientFromColour(EditorProject& project, Prompts& prompts) {
  const auto colour = askColour(project.GradientFromColor, prompts);
  if (!colour) return false;
  project.GradientFromColor = *colour;
  // markModified is not called here.
  return true;
}
