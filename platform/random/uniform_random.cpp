#include "platform/random/uniform_random.h"

#include <chrono>
#include <utility>

#include "platform/random/split_mix64.h"

namespace {

constexpr std::uint64_t rotateLeft(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

UniformRandom::UniformRandom(std::uint64_t seed) : UniformRandom(seed, steadyClockTicks) {}

UniformRandom::UniformRandom(std::uint64_t seed, ClockSource clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = steadyClockTicks;
  std::uint64_t x = seed;
  for (std::uint64_t& word : state_) word = splitMix64(x);
}

UniformRandom::UniformRandom(ClockSource clock)
    : UniformRandom(clock ? clock() : steadyClockTicks(), clock) {}

std::uint64_t UniformRandom::steadyClockTicks() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

std::uint64_t UniformRandom::next64() {
  const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotateLeft(state_[3], 45);
  return result;
}

double UniformRandom::next() {
  // The top 53 bits, scaled by 2^-53: every double in [0, 1) on that grid is equally likely.
  return static_cast<double>(next64() >> 11) * 0x1.0p-53;
}

void UniformRandom::reseedFromClock() {
  // An output of the current state goes into the mix, so the same reading mixed in twice (two
  // reseeds within one tick) still moves the state somewhere new.
  std::uint64_t x = next64() ^ clock_();
  for (std::uint64_t& word : state_) word ^= splitMix64(x);
  // xoshiro must never reach the all-zero state, from which it would only give zeros.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = kGoldenRatio64;
}
