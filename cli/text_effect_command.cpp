// nimboss text-effect INDEX [--variant V] --on PICTURE [--text TEXT] [--font NAME]
//                           [--shadow on|off] [--stats] [--frames DIR] [--animation OUT]
//                           [--seed N]
// Composes PICTURE as the preview shows it and plays one entry of the text-effect table over
// it, as a click on the list does, on 200 x 150 surfaces and a clock that never waits.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/frame_output.h"
#include "cli/picture_check.h"
#include "editor/fonteffects/font_effect_preview.h"
#include "editor/fonteffects/font_effect_table.h"
#include "editor/fonteffects/text_effect_support.h"
#include "editor/preview/frame_recorder.h"
#include "editor/preview/preview_composer.h"
#include "platform/raster/text_painter.h"

namespace {

constexpr const char* kUsage =
    "usage: nimboss text-effect INDEX [--variant V] --on PICTURE [--text TEXT] [--font NAME]\n"
    "                           [--shadow on|off] [--stats] [--frames DIR]\n"
    "                           [--animation OUT.gif] [--seed N]\n";

// The measurements the effects take on the scratch surface before they start, as one JSON
// object's members: the whole text, each letter alone, the first letter's height.
std::string measurementsJson(const Surface& scratch, const std::string& text) {
  const TextExtent whole = measureText(scratch, text);
  const Letters letters = lettersOf(scratch, text);
  std::string json = "\"text_width\":" + std::to_string(whole.width) +
                     ",\"text_height\":" + std::to_string(whole.height) + ",\"letter_widths\":[";
  for (std::size_t k = 0; k < letters.width.size(); ++k) {
    // Appended piece by piece: GCC 12 at -O3 sees an impossible overlapping copy in
    // "literal" + std::string here and stops the build with -Werror=restrict.
    if (k != 0) json += ',';
    json += std::to_string(letters.width[k]);
  }
  const int letterHeight =
      letters.letter.empty() ? 0 : measureText(scratch, letters.letter[0]).height;
  return json + "],\"letter_height\":" + std::to_string(letterHeight);
}

}  // namespace

int runTextEffectCommand(const Arguments& args) {
  ArgumentReader in(args);
  const std::optional<long long> index = in.positionalNumber();
  const long long variant = in.number("--variant").value_or(0);
  const std::optional<std::string> picture = in.text("--on");
  const std::string text = in.text("--text").value_or(std::string(kFontPreviewText));
  const std::optional<std::string> font = in.text("--font");
  const std::string shadow = in.text("--shadow").value_or("on");
  const bool stats = in.flag("--stats");
  const std::optional<std::string> frames = in.text("--frames");
  const std::optional<std::string> animation = in.text("--animation");
  const std::optional<long long> seed = in.number("--seed");
  if (!in.ok() || !index || !picture) {
    std::fprintf(stderr, "%s%s", in.ok() ? "" : (in.error() + "\n").c_str(), kUsage);
    return 2;
  }
  if (*index < 0 || *index >= static_cast<long long>(kFontEffects.size())) {
    std::fprintf(stderr, "nimboss: there is no text effect %lld (0 to %zu)\n", *index,
                 kFontEffects.size() - 1);
    return 2;
  }
  const auto entry = static_cast<std::size_t>(*index);
  if (variant < 0 || variant >= fontVariantCount(entry)) {
    std::fprintf(stderr, "nimboss: \"%s\" has no variant %lld\n",
                 std::string(kFontEffects[entry].listText).c_str(), variant);
    return 2;
  }
  if (text.empty()) {
    std::fprintf(stderr, "nimboss: the text to show is empty\n%s", kUsage);
    return 2;
  }
  if (shadow != "on" && shadow != "off") {
    std::fprintf(stderr, "nimboss: --shadow is \"on\" or \"off\", not \"%s\"\n", shadow.c_str());
    return 2;
  }
  if (font && font->empty()) {
    std::fprintf(stderr, "nimboss: the font name is empty\n");
    return 2;
  }
  ensureGuiApplication();
  if (Status drawable = checkDrawablePicture(*picture); !drawable) {
    std::fprintf(stderr, "nimboss: %s\n", drawable.message().c_str());
    return 1;
  }
  registerProductFonts();
  DevoviVuvivProject project;
  project.addImage(*picture);
  project.CurrentStep = 2;
  project.UseShadow = shadow == "on";
  project.ShadowDepth = project.UseShadow ? 4 : 1;
  PreviewSurfaces surfaces;
  if (font) {
    // The chosen face is the scratch's and the display's; the clean copy keeps its own.
    project.FontName = *font;
    for (Surface* surface : {&surfaces.PicTmp, &surfaces.PicDst}) {
      TextFont spec = surface->font();
      spec.face = *font;
      surface->setFont(spec);
    }
  }
  FrameOutput output(frames, animation);
  if (Status ready = output.prepare(); !ready) {
    std::fprintf(stderr, "nimboss: %s\n", ready.message().c_str());
    return 1;
  }
  FrameRecorder recorder(surfaces);
  // With a seed the random choices repeat from run to run: the reseeds that the effects make
  // read a clock that stands still.
  UniformRandom random =
      seed ? UniformRandom(static_cast<std::uint64_t>(*seed), [] { return std::uint64_t{0}; })
           : UniformRandom();
  EffectContext context{surfaces, recorder.clock(), random};
  PreviewComposer composer(project, surfaces, recorder.clock());
  FontEffectPreview preview(project, context);

  composer.DisplayPic(*picture, surfaces.PicDst);
  const std::string measurements = measurementsJson(surfaces.PicTmp, text);
  Status written;
  recorder.setHandler([&](std::size_t, std::int32_t amount, const PixelImage& shown) {
    if (written) written = output.frame(amount, shown);
  });
  preview.click(entry, static_cast<int>(variant), text);
  // The last frame stays on the screen until the preview is repainted.
  if (written) written = output.final(surfaces.compose());
  if (written) written = output.finish();
  if (!written) {
    std::fprintf(stderr, "nimboss: %s\n", written.message().c_str());
    return 1;
  }
  if (stats) {
    std::printf(
        "{\"index\":%zu,\"name\":%s,\"variant\":%lld,\"frames\":%zu,\"wait_units\":%lld,%s}\n",
        entry, jsonString(kFontEffects[entry].listText).c_str(), variant,
        recorder.clock().frameCount(), static_cast<long long>(recorder.clock().totalUnits()),
        measurements.c_str());
  }
  return 0;
}
