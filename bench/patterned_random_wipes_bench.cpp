// The drawing work of the patterned and random wipes on the 200 x 150 preview, with a clock that
// never waits. Each run reports its time beside the nominal length of its waits at 100 %
// (units x 10 µs): budget_ratio is drawing time / wait time, and must stay under 0.10 so that
// drawing never noticeably stretches an effect.

#include <benchmark/benchmark.h>

#include "bench/effect_bench_support.h"

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/effect_surfaces.h"
#include "engine/rounding.h"
#include "engine/transitions/patterned_wipes.h"
#include "engine/transitions/random_wipes.h"
#include "platform/clock/frame_clock.h"
#include "platform/random/uniform_random.h"

namespace {

using Routine = std::function<void(Surface& dst, const Surface& src, FrameClock& clock,
                                   UniformRandom& random, int W, int variant)>;

// Runs the routine once per iteration on the same pair of surfaces: the shown one starts black and
// the incoming one white. The random source, seeded with 1, carries on from run to run and does
// not restart. A fresh NoWaitClock each run means units holds only the last run's waits. Time here
// is wall-clock time from steady_clock. Example: a run of 3 ms whose waits add up to 10000 units
// (0.1 s) gives a budget_ratio of 0.03.
void runWipe(benchmark::State& state, const Routine& routine) {
  const int variant = static_cast<int>(state.range(0));
  EffectSurfaces surfaces;
  surfaces.shownSurface.setBackColour(kBlack);
  surfaces.incomingSurface.setBackColour(kWhite);
  surfaces.shownSurface.setPersistent(false);
  UniformRandom random(1);
  const int W = surfaces.shownSurface.width();
  std::int64_t units = 0;
  double seconds = 0;
  for (auto _ : state) {
    NoWaitClock clock;
    const auto start = std::chrono::steady_clock::now();
    routine(surfaces.shownSurface, surfaces.incomingSurface, clock, random, W, variant);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    units = clock.units();
    benchmark::DoNotOptimize(surfaces.shownSurface.canvas().data());
  }
  // perRun is averaged over all iterations but divided by the last run's waits, which matches when
  // every run waits the same.
  const double perRun = seconds / static_cast<double>(state.iterations());
  state.counters["wait_units"] = static_cast<double>(units);
  state.counters["budget_ratio"] = perRun / (static_cast<double>(units) * 10e-6);
}

// The preview's arguments of each row of the transition table.
void BM_DissolveWipe(benchmark::State& state) {
  // Variant 0 passes 2 and roundEven(W / 4.0), which is 50 on the 200-wide preview; variant 1
  // passes 1 and the full width.
  runWipe(state, [](Surface& d, const Surface& s, FrameClock& c, UniformRandom& r, int W, int v) {
    if (v == 0) {
      DissolveWipe(d, s, c, r, 2, roundEven(W / 4.0));
    } else {
      DissolveWipe(d, s, c, r, 1, W);
    }
  });
}
// DenseRange(0, 1) registers one benchmark for each variant, 0 and 1; the rows below list their
// variants the same way.
BENCHMARK(BM_DissolveWipe)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_RandomLineWipe(benchmark::State& state) {
  runWipe(state, [](Surface& d, const Surface& s, FrameClock& c, UniformRandom& r, int W, int v) {
    RandomLineWipe(d, s, c, r, W, v);
  });
}
BENCHMARK(BM_RandomLineWipe)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_BevelWipe(benchmark::State& state) {
  runWipe(state, [](Surface& d, const Surface& s, FrameClock& c, UniformRandom&, int W, int v) {
    // Half the width, 100 on the 200-wide preview.
    BevelWipe(d, s, c, roundEven(W / 2.0), v);
  });
}
BENCHMARK(BM_BevelWipe)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_DiamondWipe(benchmark::State& state) {
  runWipe(state, [](Surface& d, const Surface& s, FrameClock& c, UniformRandom&, int W, int v) {
    DiamondWipe(d, s, c, roundEven(W / 2.0), v);
  });
}
BENCHMARK(BM_DiamondWipe)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_SweepingBlindsWipe1(benchmark::State& state) {
  runWipe(state, [](Surface& d, const Surface& s, FrameClock& c, UniformRandom&, int, int v) {
    // The blinds wipes take no width, only the variant; the first has four variants and the second
    // has two.
    SweepingBlindsWipe1(d, s, c, v);
  });
}
BENCHMARK(BM_SweepingBlindsWipe1)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_SweepingBlindsWipe2(benchmark::State& state) {
  runWipe(state, [](Surface& d, const Surface& s, FrameClock& c, UniformRandom&, int, int v) {
    SweepingBlindsWipe2(d, s, c, v);
  });
}
BENCHMARK(BM_SweepingBlindsWipe2)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_SparkleWipe(benchmark::State& state) {
  runWipe(state, [](Surface& d, const Surface& s, FrameClock& c, UniformRandom& r, int, int v) {
    // SparkleWipe is handed 200 as it stands, not W, so it stays 200 whatever the surface width.
    SparkleWipe(d, s, c, r, 200, v);
  });
}
BENCHMARK(BM_SparkleWipe)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_RandomBandWipe(benchmark::State& state) {
  runWipe(state, [](Surface& d, const Surface& s, FrameClock& c, UniformRandom& r, int, int v) {
    RandomBandWipe(d, s, c, r, 2, v);
  });
}
BENCHMARK(BM_RandomBandWipe)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_CheckBoxWipe(benchmark::State& state) {
  runWipe(state, [](Surface& d, const Surface& s, FrameClock& c, UniformRandom&, int W, int v) {
    // A twentieth of the width, 10 on the 200-wide preview.
    CheckBoxWipe(d, s, c, roundEven(W / 20.0), v);
  });
}
BENCHMARK(BM_CheckBoxWipe)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
