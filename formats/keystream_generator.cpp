/*
 * Implements the generator's construction from a sign-extended seed, its fractional draw and the
 * seed of a key word.
 */
#include "formats/keystream_generator.h"

#include <cassert>

KeystreamGenerator::KeystreamGenerator(std::int32_t seed)
    : state_(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))) {}

double KeystreamGenerator::draw() {
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::int32_t KeystreamGenerator::seedOf(std::string_view keyWord) {
  std::int32_t seed = 0;
  std::int32_t position = 0;
  for (const char character : keyWord) {
    const auto code = static_cast<unsigned char>(character);
    assert(code < 128 && "the key word holds ASCII characters only");
    ++position;
    // For codes below 128 the product is at most 32,512, so the 16-bit form keeps its value; "A"
    // gives 16,640 and a seed of -16,640.
    const auto product = static_cast<std::int16_t>(code * 256);
    seed += product * position;
  }
  return -seed;
}
