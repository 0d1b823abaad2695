#include "editor/builder/keystream_generator.h"

#include <cassert>

// Sign-extends the seed, so -1 starts from a state of all one bits.
KeystreamGenerator::KeystreamGenerator(std::int32_t seed)
    : state_(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))) {}

// Adds a fixed increment to the state, then mixes it with shifts and multiplications; each call
// depends only on the running state.
std::uint64_t KeystreamGenerator::next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double KeystreamGenerator::draw() {
  // Takes the top 53 bits and scales them by 2^-53, giving a value in [0, 1).
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::uint8_t KeystreamGenerator::nextKeyByte() {
  // floor(draw × 256) of a 53-bit fraction is exactly its top 8 bits.
  return static_cast<std::uint8_t>(next() >> 56);
}

std::int32_t KeystreamGenerator::seedOf(std::string_view keyWord) {
  std::int32_t seed = 0;
  std::int32_t position = 0;
  for (const char character : keyWord) {
    const auto code = static_cast<unsigned char>(character);
    assert(code < 128 && "the key word holds ASCII characters only");
    ++position;
    // For ASCII codes the product is at most 127 × 256 = 32512, which fits in int16. For "A": 65 ×
    // 256 × 1 = 16640, so seedOf returns -16640.
    const auto product = static_cast<std::int16_t>(code * 256);
    seed += product * position;
  }
  return -seed;
}
