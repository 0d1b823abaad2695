#include "editor/logic/text_effect_options.h"

#include "platform/system/utf8_text.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr const char* kDefaultDisplayEvery = "7";
// The longest face name the settings and project files keep, in characters.
constexpr std::size_t kMaxFaceCharacters = 79;

// The digit keys of the main keyboard (0 to 9) and of the numeric keypad.
bool isDigitKey(int keyCode) {
  return (keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105);
}

std::string trimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string trimTrailingSpaces(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  if (last == std::string_view::npos) return {};
  return std::string(text.substr(0, last + 1));
}

}  // namespace

void chkShadowClick(DevoviVuvivProject& project, const OptionControls& controls) {
  project.UseShadow = controls.ChkShadow;
  project.ShadowDepth = controls.ChkShadow ? 4 : 1;
  project.markModified();
}

void lblShadowColorClick(DevoviVuvivProject& project, OptionControls& controls, Prompts& prompts,
                         FrameClock& clock) {
  if (!controls.ChkShadow) return;
  ColourRequest request;
  request.initial = controls.LblShadowColor;
  request.fullOpen = true;
  request.customColours.fill(kBlack);
  if (const std::optional<Colour> chosen = prompts.chooseColour(request)) {
    controls.LblShadowColor = *chosen;
    project.ShadowColor = *chosen;
    project.markModified();
  }
  clock.letPendingEventsRun();
}

void txtLoopKeyUp(DevoviVuvivProject& project, OptionControls& controls, int keyCode) {
  if (controls.TxtLoop.empty()) return;
  if (!isDigitKey(keyCode)) {
    controls.TxtLoop = kDefaultDisplayEvery;
    // Copied from the box's text rather than assigned from the literal again: GCC 12 at -O3
    // warns (-Werror=restrict) of an impossible overlap in the second literal assignment.
    project.DisplayEvery = controls.TxtLoop;
  } else {
    project.DisplayEvery = trimSpaces(controls.TxtLoop);
  }
  project.markModified();
}

void txtPhraseChange(DevoviVuvivProject& project, const OptionControls& controls) {
  project.PhraseText = trimTrailingSpaces(controls.TxtPhrase);
  project.markModified();
}

FontRequest fontSettingRequest(const DevoviVuvivProject& project) {
  FontRequest request;
  request.face = project.FontName;
  request.heightPixels = static_cast<int>(std::nearbyint(project.FontSize * 1.3));
  request.weight = project.FontBold ? 700 : 400;
  request.pointSizeTenths = project.FontSize * 10;
  request.colour = project.FontColor;
  request.minPointSize = 10;
  request.maxPointSize = 50;
  request.trueTypeOnly = true;
  request.effects = true;
  return request;
}

void applyChosenFont(DevoviVuvivProject& project, const FontChoice& chosen) {
  project.FontBold = chosen.weight == 700;
  project.FontColor = chosen.colour;
  project.FontSize = chosen.pointSizeTenths / 10;
  project.FontName = shortenToCharacters(chosen.face, kMaxFaceCharacters);
}

void fontSettingClick(DevoviVuvivProject& project, PreviewSurfaces& surfaces, Prompts& prompts,
                      FrameClock& clock) {
  if (const std::optional<FontChoice> chosen = prompts.chooseFont(fontSettingRequest(project))) {
    applyChosenFont(project, *chosen);
  }
  clock.letPendingEventsRun();
  for (Surface* surface : {&surfaces.PicTmp, &surfaces.PicDst}) {
    TextFont font = surface->font();
    font.face = project.FontName;
    surface->setFont(font);
  }
  project.markModified();
}
