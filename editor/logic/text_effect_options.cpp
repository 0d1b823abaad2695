/*
 * Applies the text-effect option edits to the project: the shadow, the display-every value, the
 * phrases and the font. Each edit writes the project fields, and those that change anything mark
 * the project modified; dialogs go through Prompts, and pending events run after them.
 * fontSettingRequest and applyChosenFont convert between the project's whole point size and the
 * dialog's tenths, and useProjectFontFace copies the face onto the scratch and shown surfaces.
 */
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

void toggleShadow(EditorProject& project, const OptionValues& options) {
  project.UseShadow = options.useShadow;
  // The shadow depth is 4 with the shadow on and 1 with it off.
  project.ShadowDepth = options.useShadow ? 4 : 1;
  project.markModified();
}

void chooseShadowColour(EditorProject& project, OptionValues& options, Prompts& prompts,
                        FrameClock& clock) {
  // The colour dialog opens only while the shadow is on.
  if (!options.useShadow) return;
  ColourRequest request;
  request.initial = options.shadowColour;
  request.fullOpen = true;
  request.customColours.fill(kBlack);
  // Cancelling leaves the colour and Modified unchanged; events run either way.
  if (const std::optional<Colour> chosen = prompts.chooseColour(request)) {
    options.shadowColour = *chosen;
    project.ShadowColor = *chosen;
    project.markModified();
  }
  clock.letPendingEventsRun();
}

void editDisplayEvery(EditorProject& project, OptionValues& options, int keyCode) {
  // With the box empty nothing changes, not even Modified.
  if (options.displayEvery.empty()) return;
  // The key is judged, not the text: any key other than a digit resets the value to the default,
  // while a digit key stores the box's text without its outer spaces, so " 12 " becomes "12".
  if (!isDigitKey(keyCode)) {
    options.displayEvery = kDefaultDisplayEvery;
    // Copied from the box's text rather than assigned from the literal again: GCC 12 at -O3
    // warns (-Werror=restrict) of an impossible overlap in the second literal assignment.
    project.DisplayEvery = options.displayEvery;
  } else {
    project.DisplayEvery = trimSpaces(options.displayEvery);
  }
  project.markModified();
}

void editPhrases(EditorProject& project, const OptionValues& options) {
  // Only trailing spaces go; leading spaces stay.
  project.PhraseText = trimTrailingSpaces(options.phraseText);
  project.markModified();
}

FontRequest fontSettingRequest(const EditorProject& project) {
  FontRequest request;
  request.face = project.FontName;
  // The pixel height is the point size times 1.3, rounded: 12 points gives 15.6, which becomes 16.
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

void applyChosenFont(EditorProject& project, const FontChoice& chosen) {
  // Only a weight of exactly 700 counts as bold, so 600 or 800 is stored as not bold.
  project.FontBold = chosen.weight == 700;
  project.FontColor = chosen.colour;
  // Integer division drops the fraction: 125 tenths gives 12 points.
  project.FontSize = chosen.pointSizeTenths / 10;
  project.FontName = shortenToCharacters(chosen.face, kMaxFaceCharacters);
}

void useProjectFontFace(const ScreenSaverProject& project, EffectSurfaces& surfaces) {
  // Only the face is replaced on both surfaces; the other font fields stay as they are.
  for (Surface* surface : {&surfaces.scratchSurface, &surfaces.shownSurface}) {
    TextFont font = surface->font();
    font.face = project.FontName;
    surface->setFont(font);
  }
}

void chooseFont(EditorProject& project, EffectSurfaces& surfaces, Prompts& prompts,
                FrameClock& clock) {
  const std::optional<FontChoice> chosen = prompts.chooseFont(fontSettingRequest(project));
  if (chosen) applyChosenFont(project, *chosen);
  clock.letPendingEventsRun();
  // The face is applied even when the dialog was cancelled, but Modified is set only when a font
  // was chosen.
  useProjectFontFace(project, surfaces);
  if (chosen) project.markModified();
}
