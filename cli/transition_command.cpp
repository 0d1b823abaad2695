// nimboss transition INDEX [--variant V] --from A --to B [--stats] [--frames DIR]
//                          [--animation OUT] [--seed N]
// Composes A and B on the default background as the preview shows them and plays one row of
// the transition table from A to B on 200 x 150 surfaces, on a clock that never waits.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/effect_arguments.h"
#include "cli/frame_output.h"
#include "cli/gui_application.h"
#include "cli/picture_check.h"
#include "editor/logic/preview_composer.h"
#include "engine/frame_recorder.h"
#include "engine/transitions/transition_runner.h"
#include "engine/transitions/transition_table.h"
#include "platform/raster/text_painter.h"

namespace {

// Names the transition table for effectRow's index checks and for the stats line; variantCount
// gives each row's number of variants.
constexpr EffectTable kTable{"transition", kTransitionEffectCount,
                             [](std::size_t row) { return kTransitionEffects[row].listText; },
                             variantCount};

}  // namespace

int runTransitionCommand(const Arguments& args) {
  CommandLine line(
      "transition INDEX [--variant V] --from A --to B [--stats] [--frames DIR]\n"
      "                          [--animation OUT.gif] [--seed N]",
      "Plays one row of the transition table from picture A to picture B, composed as the\n"
      "preview shows them, on 200 x 150 surfaces and a clock that never waits.");
  addEffectOptions(line);
  line.addValueOption({"from"}, "A", "The picture shown before the transition.");
  line.addValueOption({"to"}, "B", "The picture the transition brings in.");
  if (const auto done = line.parse(args, 1)) return *done;
  const std::optional<std::string> from = line.value("from");
  const std::optional<std::string> to = line.value("to");
  // A missing --from or --to is a usage error with no message of its own, found before the index
  // is looked at.
  if (!from || !to) return line.wrong({});
  const std::optional<EffectRow> chosen = effectRow(line, kTable);
  if (!chosen) return kWrongArguments;
  const auto [row, variant] = *chosen;
  const std::optional<std::string> frames = line.value("frames");
  const std::optional<std::string> animation = line.value("animation");
  const std::optional<long long> seed = line.number("seed");
  // Every usage error has returned by here, so a wrong command line never creates the Qt
  // application.
  if (line.malformed()) return kWrongArguments;

  ensureGuiApplication();
  // The pictures are checked in order, A first; the first one the preview would not draw is named
  // and the command exits 1.
  for (const std::string& picture : {*from, *to}) {
    if (Status drawable = checkDrawablePicture(picture); !drawable) {
      std::fprintf(stderr, "nimboss: %s\n", drawable.message().c_str());
      return 1;
    }
  }
  registerProductFonts();
  EditorProject project;
  project.addImage(*from);
  project.addImage(*to);
  project.CurrentStep = 3;
  EffectSurfaces surfaces;
  FrameOutput output(frames, animation);
  // The frame folder and animation file are made ready before anything plays, so a bad output path
  // ends the run before any frame is drawn.
  if (Status ready = output.prepare(); !ready) {
    std::fprintf(stderr, "nimboss: %s\n", ready.message().c_str());
    return 1;
  }
  // Stays successful until one write fails; after that the handler and the final steps skip
  // writing and this failure is what gets reported.
  Status written;
  FrameRecorder recorder(surfaces);
  UniformRandom random = seed ? UniformRandom(static_cast<std::uint64_t>(*seed)) : UniformRandom();
  EffectContext context{surfaces, recorder.clock(), random};
  PreviewComposer composer(project, surfaces, recorder.clock());

  // A is drawn on the shown surface and the project's next picture, B (added second), is composed
  // on the incoming surface, so the transition runs from A to B.
  composer.DisplayPic(*from, surfaces.shownSurface);
  composer.composeNextPicture(surfaces.incomingSurface);
  recorder.setHandler([&](std::size_t, std::int32_t amount, const PixelImage& picture) {
    if (written) written = output.frame(amount, picture);
  });
  playTransition(context, row, variant);
  // The surfaces as they stand after the play are written as the final picture, then the output is
  // closed.
  if (written) written = output.final(surfaces.compose());
  if (written) written = output.finish();
  if (!written) {
    std::fprintf(stderr, "nimboss: %s\n", written.message().c_str());
    return 1;
  }
  // The stats line is printed only when every frame and the animation were written.
  if (line.isSet("stats")) {
    std::fputs(effectStats(kTable, *chosen, recorder.clock()).text().c_str(), stdout);
  }
  return 0;
}
