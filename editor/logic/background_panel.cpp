#include "editor/logic/background_panel.h"

#include <optional>
#include <vector>

namespace {

std::optional<Colour> askColour(Colour initial, Prompts& prompts) {
  ColourRequest request;
  request.initial = initial;
  request.fullOpen = true;
  return prompts.chooseColour(request);
}

}  // namespace

void backgroundKindClick(DevoviVuvivProject& project, BackgroundKind kind) {
  project.Background = kind;
  project.markModified();
}

BackgroundSwatchChange picBackGroundClick(DevoviVuvivProject& project, Prompts& prompts,
                                          const std::string& startFolder) {
  BackgroundSwatchChange change = BackgroundSwatchChange::None;
  if (project.Background == BackgroundKind::Picture) {
    FileDialogRequest request;
    request.title = "Select BackGround Picture";
    request.filters = {{"Images(*.BMP,*.JPG,*.GIF)", "*.BMP;*.Jpg;*.Gif"}};
    request.startFolder = startFolder;
    request.preview = FilePreview::Image;
    request.rememberAs = RememberedFolder::Pictures;
    if (const auto chosen = prompts.chooseFiles(request); chosen && !chosen->empty()) {
      project.BackgroundPicture = chosen->front();
      change = BackgroundSwatchChange::NewPicture;
    }
  } else if (const auto colour = askColour(project.BackgroundColor, prompts)) {
    project.BackgroundColor = *colour;
    change = BackgroundSwatchChange::NewColour;
  }
  project.markModified();
  return change;
}

bool lblFromColorClick(DevoviVuvivProject& project, Prompts& prompts) {
  const auto colour = askColour(project.GradientFromColor, prompts);
  if (!colour) return false;
  project.GradientFromColor = *colour;
  return true;
}
