#pragma once

// UniformRandom: the program's one generator of uniform random numbers in [0, 1), passed by
// reference to every routine that draws numbers so that tests can seed it. It is a
// xoshiro256** generator; reseeding mixes a clock reading into its state instead of
// replacing it, so two reseeds within one clock tick still lead to different numbers. It is
// not meant for anything secret.

#include <array>
#include <cstdint>
#include <functional>

class UniformRandom {
 public:
  using ClockSource = std::function<std::uint64_t()>;

  // Seeded from `seed`, with the real clock for later reseeds.
  explicit UniformRandom(std::uint64_t seed);
  // Seeded from `seed`, reseeding from `clock` (tests give a clock that stands still).
  UniformRandom(std::uint64_t seed, ClockSource clock);
  // Seeded from a first reading of `clock`.
  explicit UniformRandom(ClockSource clock = steadyClockTicks);

  // The next number, uniform in [0, 1), with 53 random bits.
  double next();
  // Mixes a reading of the clock into the current state.
  void reseedFromClock();

  // The monotonic clock of the system in nanoseconds.
  static std::uint64_t steadyClockTicks();

 private:
  std::uint64_t next64();

  std::array<std::uint64_t, 4> state_{};
  ClockSource clock_;
};
