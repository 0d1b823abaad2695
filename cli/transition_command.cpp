// nimboss transition INDEX [--variant V] --from A --to B [--stats] [--frames DIR]
//                          [--animation OUT] [--seed N]
// Composes A and B on the default background as the preview shows them and plays one row of
// the transition table from A to B on 200 x 150 surfaces, on a clock that never waits.

#include <QGuiApplication>

#include <cstdio>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/frame_output.h"
#include "cli/picture_check.h"
#include "editor/preview/frame_recorder.h"
#include "editor/preview/preview_composer.h"
#include "editor/preview/transition_runner.h"
#include "editor/preview/transition_table.h"
#include "platform/raster/text_painter.h"

namespace {

constexpr const char* kUsage =
    "usage: nimboss transition INDEX [--variant V] --from A --to B [--stats] [--frames DIR]\n"
    "                          [--animation OUT.gif] [--seed N]\n";

}  // namespace

int runTransitionCommand(const Arguments& args) {
  ArgumentReader in(args);
  const std::optional<long long> index = in.positionalNumber();
  const long long variant = in.number("--variant").value_or(0);
  const std::optional<std::string> from = in.text("--from");
  const std::optional<std::string> to = in.text("--to");
  const bool stats = in.flag("--stats");
  const std::optional<std::string> frames = in.text("--frames");
  const std::optional<std::string> animation = in.text("--animation");
  const std::optional<long long> seed = in.number("--seed");
  if (!in.ok() || !index || !from || !to) {
    std::fprintf(stderr, "%s%s", in.ok() ? "" : (in.error() + "\n").c_str(), kUsage);
    return 2;
  }
  if (*index < 0 || *index >= static_cast<long long>(kTransitionEffectCount)) {
    std::fprintf(stderr, "nimboss: there is no transition %lld (0 to %zu)\n", *index,
                 kTransitionEffectCount - 1);
    return 2;
  }
  const auto row = static_cast<std::size_t>(*index);
  if (variant < 0 || variant >= variantCount(row)) {
    std::fprintf(stderr, "nimboss: \"%s\" has no variant %lld\n",
                 std::string(kTransitionEffects[row].listText).c_str(), variant);
    return 2;
  }

  ensureGuiApplication();
  for (const std::string& picture : {*from, *to}) {
    if (Status drawable = checkDrawablePicture(picture); !drawable) {
      std::fprintf(stderr, "nimboss: %s\n", drawable.message().c_str());
      return 1;
    }
  }
  registerProductFonts();
  DevoviVuvivProject project;
  project.addImage(*from);
  project.addImage(*to);
  project.CurrentStep = 3;
  PreviewSurfaces surfaces;
  FrameOutput output(frames, animation);
  if (Status ready = output.prepare(); !ready) {
    std::fprintf(stderr, "nimboss: %s\n", ready.message().c_str());
    return 1;
  }
  Status written;
  FrameRecorder recorder(surfaces);
  UniformRandom random = seed ? UniformRandom(static_cast<std::uint64_t>(*seed)) : UniformRandom();
  EffectContext context{surfaces, recorder.clock(), random};
  PreviewComposer composer(project, surfaces, recorder.clock());

  composer.DisplayPic(*from, surfaces.PicDst);
  composer.ShowPicDst(surfaces.PicSource);
  recorder.setHandler([&](std::size_t, std::int32_t amount, const PixelImage& picture) {
    if (written) written = output.frame(amount, picture);
  });
  playTransition(context, row, static_cast<int>(variant));
  if (written) written = output.final(surfaces.compose());
  if (written) written = output.finish();
  if (!written) {
    std::fprintf(stderr, "nimboss: %s\n", written.message().c_str());
    return 1;
  }
  if (stats) {
    std::printf("{\"index\":%zu,\"name\":%s,\"variant\":%lld,\"frames\":%zu,\"wait_units\":%lld}\n",
                row, jsonString(kTransitionEffects[row].listText).c_str(), variant,
                recorder.clock().frameCount(),
                static_cast<long long>(recorder.clock().totalUnits()));
  }
  return 0;
}
