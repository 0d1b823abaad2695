// The drawing work of every transition in the table, in every variant, at 200 x 150, on a
// clock that does not wait, set against the effect's nominal wait total at 100 % (its wait
// units x 10 µs). The counter budget_ratio is drawing time / nominal wait time, printed with SI
// prefixes (1.5m is 0.0015); the goal is under 0.05.

#include <benchmark/benchmark.h>

#include <string>

#include "editor/preview/transition_runner.h"
#include "editor/preview/transition_table.h"

namespace {

class CountingClock : public FrameClock {
 public:
  void FrameDelay(std::int32_t amount) override { units += amount; }
  void letPendingEventsRun() override {}
  std::int64_t units = 0;
};

PixelImage picture(int blue) {
  PixelImage image(200, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) image.setPixel(x, y, pixelOf(colourOf(x, y, blue)));
  }
  return image;
}

void BM_Transition(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const auto variant = static_cast<int>(state.range(1));
  const PixelImage oldPicture = picture(0);
  const PixelImage newPicture = picture(255);
  std::int64_t units = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PreviewSurfaces surfaces;
    copyRect(surfaces.PicDst.canvas(), 0, 0, 200, 150, oldPicture, 0, 0);
    copyRect(surfaces.PicSource.canvas(), 0, 0, 200, 150, newPicture, 0, 0);
    surfaces.PicDst.setPersistent(false);
    CountingClock clock;
    UniformRandom random(42);
    EffectContext context{surfaces, clock, random};
    state.ResumeTiming();
    runTransitionRoutine(index, variant, context);
    FinishTransition(surfaces.PicDst, surfaces.PicSource, surfaces.PicContainer, clock);
    units = clock.units;
  }
  state.SetLabel(std::string(kTransitionEffects[index].listText) + " v" + std::to_string(variant));
  state.counters["wait_units"] = static_cast<double>(units);
  // Seconds of drawing per run against seconds of nominal waiting per run.
  // elapsed / (iterations x nominal seconds)
  state.counters["budget_ratio"] = benchmark::Counter(
      static_cast<double>(units) * 10e-6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void allRows(benchmark::internal::Benchmark* bench) {
  for (std::size_t index = 0; index < kTransitionEffectCount; ++index) {
    if (!hasTransitionRoutine(index)) continue;
    for (int variant = 0; variant < variantCount(index); ++variant) {
      bench->Args({static_cast<long long>(index), variant});
    }
  }
}
BENCHMARK(BM_Transition)->Apply(allRows)->Unit(benchmark::kMillisecond);

}  // namespace
