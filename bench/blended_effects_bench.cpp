// The drawing work of the slides and the blended and scaled effects on the 200 x 150 preview,
// run through the transition table with its preview arguments and a clock that never waits.
// Each run reports its time beside the waits it would make at a period of 100 %:
// budget_ratio = drawing time / (wait units x 10 µs); the goal is under 0.05. Drawing time is
// the CPU time of the drawing thread, so that other work on a shared machine does not count.

#include <benchmark/benchmark.h>

#include "bench/effect_bench_support.h"

#include <time.h>

#include <cstdint>
#include <string>

#include "editor/preview/transition_runner.h"
#include "editor/preview/transition_table.h"

namespace {

void BM_Transition(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const auto variant = static_cast<int>(state.range(1));
  const PixelImage oldPicture = gradientPicture(0);
  const PixelImage newPicture = gradientPicture(255);
  UniformRandom random(1);
  std::int64_t units = 0;
  double seconds = 0;
  for (auto _ : state) {
    PreviewSurfaces surfaces;
    copyRect(surfaces.PicDst.canvas(), 0, 0, kPreviewWidth, kPreviewHeight, oldPicture, 0, 0);
    copyRect(surfaces.PicSource.canvas(), 0, 0, kPreviewWidth, kPreviewHeight, newPicture, 0, 0);
    surfaces.PicDst.setPersistent(false);
    NoWaitClock clock;
    EffectContext context{surfaces, clock, random};
    const double start = threadSeconds();
    runTransitionRoutine(index, variant, context);
    const double elapsed = threadSeconds() - start;
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    units = clock.units();
    benchmark::DoNotOptimize(surfaces.PicDst.screen().data());
  }
  const double perRun = seconds / static_cast<double>(state.iterations());
  state.counters["nominal_ms"] = static_cast<double>(units) * 0.01;
  state.counters["budget_ratio"] = perRun / (static_cast<double>(units) * 10e-6);
  state.SetLabel(std::string(kTransitionEffects[index].listText));
}

void transitionRows(benchmark::internal::Benchmark* b) {
  for (const std::int64_t index : {16, 23, 24, 25, 26, 27, 28, 29, 30, 31}) {
    for (int variant = 0; variant < variantCount(static_cast<std::size_t>(index)); ++variant)
      b->Args({index, variant});
  }
}
BENCHMARK(BM_Transition)
    ->Apply(transitionRows)
    ->ArgNames({"row", "variant"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
