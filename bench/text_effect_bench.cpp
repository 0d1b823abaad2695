// The drawing work of every text effect and variant at the preview's 200 x 150, on a clock that
// does not wait, against the nominal length of the effect's waits at a period of 100 %. Each
// must stay under 10 % of it: budget_ratio = drawing time / (wait units x 10 µs), with the
// drawing time counted as the thread's processor time (other programs on the machine do not
// inflate it); budget_ratio_wall counts elapsed time instead.

#include <benchmark/benchmark.h>

#include "bench/effect_bench_support.h"

#include <QGuiApplication>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/text_effects/shadow_text.h"
#include "engine/text_effects/text_effect_runner.h"
#include "engine/text_effects/text_effect_table.h"
#include "platform/raster/text_painter.h"

namespace {

PixelImage picture() {
  PixelImage image(200, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) image.setPixel(x, y, pixelOf(colourOf(x, y, (x * y) & 0xFF)));
  }
  return image;
}

void BM_TextEffect(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const int variant = static_cast<int>(state.range(1));
  const PixelImage shown = picture();
  UniformRandom random(1);
  double drawing = 0;
  double elapsed = 0;
  std::int64_t units = 0;
  for (auto _ : state) {
    EffectSurfaces surfaces;
    copyRect(surfaces.shownSurface.canvas(), 0, 0, 200, 150, shown, 0, 0);
    NoWaitClock clock;
    EffectContext context{surfaces, clock, random};
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = threadSeconds();
    playTextEffect(context, index, variant, kTextEffectPreviewText, {kWhite, kBlack, 3});
    drawing += threadSeconds() - startCpu;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    elapsed += took.count();
    units = clock.units();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["wait_ms"] = static_cast<double>(units) * 0.01;
  const double nominal = static_cast<double>(units) * 1e-5;
  state.counters["budget_ratio"] = drawing / runs / nominal;
  state.counters["budget_ratio_wall"] = elapsed / runs / nominal;
  state.SetLabel(std::string(kTextEffects[index].listText) + " v" + std::to_string(variant));
}

void everyVariant(benchmark::internal::Benchmark* bench) {
  for (std::size_t index = 0; index < kTextEffects.size(); ++index) {
    for (int variant = 0; variant < textEffectVariantCount(index); ++variant) {
      bench->Args({static_cast<std::int64_t>(index), variant});
    }
  }
}

BENCHMARK(BM_TextEffect)->Apply(everyVariant)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Text is drawn with Qt, which needs its application object; no display is needed.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  registerProductFonts();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
