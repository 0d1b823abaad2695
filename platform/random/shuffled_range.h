#pragma once

// ShuffledRange: a random permutation of the integers first..last, as the transitions and text
// effects use to visit blocks, pixels and letters in random order. It reseeds the program's
// one generator from the clock and then shuffles; it keeps nothing between calls.

#include <cstdint>
#include <vector>

#include "platform/random/uniform_random.h"

// The integers first..last in random order (empty when last < first). The whole range is
// held in memory, so it must be of a size that fits there.
std::vector<std::int32_t> ShuffledRange(std::int32_t first, std::int32_t last,
                                        UniformRandom& random);
