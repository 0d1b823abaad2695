#pragma once

// SplitMix64: a 64-bit counter stepped by the golden-ratio constant and mixed by two
// multiply-xorshift rounds. The random generator seeds its state with it; the template
// scrambler draws its key stream from it.

#include <cstdint>

// The step: 2^64 divided by the golden ratio, odd.
inline constexpr std::uint64_t kGoldenRatio64 = 0x9E3779B97F4A7C15ull;

// Steps `state` and returns the next output.
constexpr std::uint64_t splitMix64(std::uint64_t& state) {
  state += kGoldenRatio64;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
