#pragma once

// KeystreamGenerator: the pseudo-random sequence with which the player template is scrambled.
// It is SplitMix64 (a 64-bit counter stepped by the golden-ratio constant and mixed by two
// multiply-xorshift rounds), started from the seed as a two's-complement 64-bit value; each
// draw is the top 53 bits as a fraction in [0, 1), and a key byte is floor(draw × 256), that
// is the top 8 bits. The same seed always gives the same sequence on every machine. It is not
// meant to keep anything secret: it only makes the stored template unlike a program.

#include <cstdint>
#include <string_view>

#include "platform/random/split_mix64.h"

class KeystreamGenerator {
 public:
  explicit KeystreamGenerator(std::int32_t seed);

  // The next raw 64-bit output. Inline: the scrambler draws once per byte of the template.
  std::uint64_t next() { return splitMix64(state_); }
  // The next draw, in [0, 1).
  double draw();
  // floor(draw() × 256), which of a 53-bit fraction is exactly its top 8 bits.
  std::uint8_t nextKeyByte() { return static_cast<std::uint8_t>(next() >> 56); }

  // The seed of a key word: the sum over its characters (position i from 1, code c) of
  // (c × 256, formed as a 16-bit signed value) × i, negated. Characters must be below 128.
  static std::int32_t seedOf(std::string_view keyWord);

 private:
  std::uint64_t state_;
};
