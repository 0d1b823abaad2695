// nimboss text-effect INDEX [--variant V] --on PICTURE [--text TEXT] [--font NAME]
//                           [--shadow on|off] [--stats] [--frames DIR] [--animation OUT]
//                           [--seed N]
// Composes PICTURE as the preview shows it and plays one entry of the text-effect table over
// it, as a click on the list does, on 200 x 150 surfaces and a clock that never waits.

#include <cstdio>
#include <optional>
#include <string>

#include <QJsonArray>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/effect_arguments.h"
#include "cli/frame_output.h"
#include "cli/gui_application.h"
#include "cli/picture_check.h"
#include "editor/logic/preview_composer.h"
#include "editor/logic/text_effect_preview.h"
#include "engine/frame_recorder.h"
#include "engine/text_effects/text_effect_support.h"
#include "engine/text_effects/text_effect_table.h"
#include "platform/raster/text_painter.h"

namespace {

constexpr EffectTable kTable{"text effect", kTextEffectCount,
                             [](std::size_t row) { return kTextEffects[row].listText; },
                             textEffectVariantCount};

// The measurements the effects take on the scratch surface before they start: the whole text,
// each letter alone, the first letter's height.
struct Measurements {
  TextExtent whole;
  QJsonArray letterWidths;
  int letterHeight = 0;
};

Measurements measure(const Surface& scratch, const std::string& text) {
  Measurements measured;
  measured.whole = measureText(scratch, text);
  const Letters letters = lettersOf(scratch, text);
  for (const int width : letters.width) measured.letterWidths.append(width);
  if (!letters.letter.empty())
    measured.letterHeight = measureText(scratch, letters.letter[0]).height;
  return measured;
}

}  // namespace

int runTextEffectCommand(const Arguments& args) {
  CommandLine line(
      "text-effect INDEX [--variant V] --on PICTURE [--text TEXT] [--font NAME]\n"
      "                           [--shadow on|off] [--stats] [--frames DIR]\n"
      "                           [--animation OUT.gif] [--seed N]",
      "Plays one entry of the text-effect table over PICTURE, composed as the preview shows\n"
      "it, as a click on the list does, on 200 x 150 surfaces and a clock that never waits.");
  addEffectOptions(line);
  line.addValueOption({"on"}, "PICTURE", "The picture the text is shown over.");
  line.addValueOption({"text"}, "TEXT", "The text to show (default: the preview's sample).");
  line.addValueOption({"font"}, "NAME", "The font face of the text.");
  line.addValueOption({"shadow"}, "on|off", "Draw the text with its shadow (default on).");
  if (const auto done = line.parse(args, 1)) return *done;
  const std::optional<std::string> picture = line.value("on");
  const std::string text = line.value("text").value_or(std::string(kTextEffectPreviewText));
  const std::optional<std::string> font = line.value("font");
  const std::string shadow = line.value("shadow").value_or("on");
  const std::optional<std::string> frames = line.value("frames");
  const std::optional<std::string> animation = line.value("animation");
  if (!picture) return line.wrong({});
  const std::optional<EffectRow> chosen = effectRow(line, kTable);
  if (!chosen) return kWrongArguments;
  const auto [entry, variant] = *chosen;
  const std::optional<long long> seed = line.number("seed");
  if (line.malformed()) return kWrongArguments;
  if (text.empty()) return line.wrong("the text to show is empty");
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
  EditorProject project;
  project.addImage(*picture);
  project.CurrentStep = 2;
  project.UseShadow = shadow == "on";
  project.ShadowDepth = project.UseShadow ? 4 : 1;
  EffectSurfaces surfaces;
  if (font) {
    // The chosen face is the scratch's and the display's; the clean copy keeps its own.
    project.FontName = *font;
    for (Surface* surface : {&surfaces.scratchSurface, &surfaces.shownSurface}) {
      TextFont withFace = surface->font();
      withFace.face = *font;
      surface->setFont(withFace);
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
  TextEffectPreview preview(project, context);

  composer.DisplayPic(*picture, surfaces.shownSurface);
  const Measurements measured = measure(surfaces.scratchSurface, text);
  Status written;
  recorder.setHandler([&](std::size_t, std::int32_t amount, const PixelImage& shown) {
    if (written) written = output.frame(amount, shown);
  });
  preview.click(entry, variant, text);
  // The last frame stays on the screen until the preview is repainted.
  if (written) written = output.final(surfaces.compose());
  if (written) written = output.finish();
  if (!written) {
    std::fprintf(stderr, "nimboss: %s\n", written.message().c_str());
    return 1;
  }
  if (line.isSet("stats")) {
    JsonObjectLine stats = effectStats(kTable, *chosen, recorder.clock());
    stats.add("text_width", measured.whole.width)
        .add("text_height", measured.whole.height)
        .add("letter_widths", measured.letterWidths)
        .add("letter_height", measured.letterHeight);
    std::fputs(stats.text().c_str(), stdout);
  }
  return 0;
}
