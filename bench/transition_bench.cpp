// The drawing work of every transition in the table, in every variant, at 200 x 150, on a
// clock that does not wait, set against the effect's nominal wait total at 100 % (its wait
// units x 10 µs). Times are the drawing thread's processor time. The counter budget_ratio is
// drawing time / nominal wait time, printed with SI prefixes (1.5m is 0.0015); the goal is
// under 0.10, in portable code.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/effect_bench_support.h"
#include "engine/transitions/transition_runner.h"
#include "engine/transitions/transition_table.h"

namespace {

void BM_Transition(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const auto variant = static_cast<int>(state.range(1));
  const PixelImage oldPicture = gradientPicture(0);
  const PixelImage newPicture = gradientPicture(255);
  std::int64_t units = 0;
  double drawing = 0;
  for (auto _ : state) {
    EffectSurfaces surfaces;
    copyRect(surfaces.shownSurface.canvas(), 0, 0, 200, 150, oldPicture, 0, 0);
    copyRect(surfaces.incomingSurface.canvas(), 0, 0, 200, 150, newPicture, 0, 0);
    NoWaitClock clock;
    UniformRandom random(42);
    EffectContext context{surfaces, clock, random};
    const double start = threadSeconds();
    playTransition(context, index, variant);
    const double spent = threadSeconds() - start;
    state.SetIterationTime(spent);
    drawing += spent;
    units = clock.units();
  }
  state.SetLabel(std::string(kTransitionEffects[index].listText) + " v" + std::to_string(variant));
  state.counters["wait_units"] = static_cast<double>(units);
  const double nominal = static_cast<double>(units) * 10e-6;
  state.counters["budget_ratio"] =
      nominal > 0 ? drawing / static_cast<double>(state.iterations()) / nominal : 0.0;
}

void allRows(benchmark::internal::Benchmark* bench) {
  for (std::size_t index = 0; index < kTransitionEffectCount; ++index) {
    if (!hasTransitionRoutine(index)) continue;
    for (int variant = 0; variant < variantCount(index); ++variant) {
      bench->Args({static_cast<long long>(index), variant});
    }
  }
}
BENCHMARK(BM_Transition)->Apply(allRows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
