// Drawing time of the polar wipes on the 200 x 150 preview, with a clock that does not wait.
// Each run is timed alone (restoring the old picture between runs is not counted) and set
// against the run's nominal wait total: budget_ratio = drawing time / (wait units x 10 us).
// The preview's target is a ratio under 0.10 for every routine and variant. The time is the
// thread's processor time, so that other programs on a shared machine do not count; the
// benchmark's own wall-clock column shows the elapsed time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>

#include "bench/effect_bench_support.h"
#include "engine/effect_surfaces.h"
#include "engine/transitions/polar_wipes.h"
#include "platform/clock/frame_clock.h"
#include "platform/random/uniform_random.h"

namespace {

using Routine = std::function<void(Surface& dst, const Surface& src, FrameClock& clock)>;

void runRoutine(benchmark::State& state, const Routine& routine) {
  const PixelImage oldPicture = gradientPicture(0);
  const PixelImage newPicture = gradientPicture(255);
  EffectSurfaces surfaces;
  copyRect(surfaces.incomingSurface.canvas(), 0, 0, kPreviewWidth, kPreviewHeight, newPicture, 0,
           0);
  std::int64_t units = 0;
  double seconds = 0;
  for (auto _ : state) {
    surfaces.shownSurface.setPersistent(true);
    copyRect(surfaces.shownSurface.canvas(), 0, 0, kPreviewWidth, kPreviewHeight, oldPicture, 0, 0);
    surfaces.shownSurface.setPersistent(false);
    NoWaitClock clock;
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = threadSeconds();
    routine(surfaces.shownSurface, surfaces.incomingSurface, clock);
    seconds += threadSeconds() - cpuBegin;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    benchmark::DoNotOptimize(surfaces.shownSurface.canvas().data());
    state.SetIterationTime(elapsed.count());
    units = clock.units();
  }
  const double perRun = seconds / static_cast<double>(state.iterations());
  state.counters["cpu_ms_per_run"] = perRun * 1e3;
  const double nominal = static_cast<double>(units) * 10e-6;
  state.counters["wait_units"] = static_cast<double>(units);
  state.counters["budget_ratio"] = perRun / nominal;
}

void BM_CircleWipe(benchmark::State& state) {
  const int variant = static_cast<int>(state.range(0));
  runRoutine(state, [variant](Surface& dst, const Surface& src, FrameClock& clock) {
    CircleWipe(dst, src, clock, variant);
  });
}
BENCHMARK(BM_CircleWipe)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ArcWipe(benchmark::State& state) {
  const int variant = static_cast<int>(state.range(0));
  runRoutine(state, [variant](Surface& dst, const Surface& src, FrameClock& clock) {
    ArcWipe(dst, src, clock, variant);
  });
}
BENCHMARK(BM_ArcWipe)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ArcWipe2(benchmark::State& state) {
  const int variant = static_cast<int>(state.range(0));
  runRoutine(state, [variant](Surface& dst, const Surface& src, FrameClock& clock) {
    ArcWipe2(dst, src, clock, variant);
  });
}
BENCHMARK(BM_ArcWipe2)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ClockWipe(benchmark::State& state) {
  // The start angle changes from run to run; the work hardly does (629 or 630 hand positions).
  UniformRandom random(7);
  runRoutine(state, [&random](Surface& dst, const Surface& src, FrameClock& clock) {
    ClockWipe(dst, src, clock, random, kPreviewWidth / 4);
  });
}
BENCHMARK(BM_ClockWipe)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaserWipe(benchmark::State& state) {
  runRoutine(state, [](Surface& dst, const Surface& src, FrameClock& clock) {
    LaserWipe(dst, src, clock);
  });
}
BENCHMARK(BM_LaserWipe)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
