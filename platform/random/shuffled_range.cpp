#include "platform/random/shuffled_range.h"

#include <algorithm>
#include <cmath>
#include <utility>

std::vector<std::int32_t> ShuffledRange(std::int32_t first, std::int32_t last,
                                        UniformRandom& random) {
  // In 64 bits, so that extreme ends (last - first beyond 32 bits) cannot overflow.
  const std::int64_t count = std::max<std::int64_t>(0, std::int64_t{last} - first + 1);
  std::vector<std::int32_t> values(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    values[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(first + i);
  }

  random.reseedFromClock();
  for (std::int64_t i = count - 1; i >= 0; --i) {
    const double r = random.next();
    // r < 1, yet r × (i + 1) can round up to i + 1 in floating point: keep k a valid index.
    const auto k =
        std::min(static_cast<std::int64_t>(std::floor(r * static_cast<double>(i + 1))), i);
    std::swap(values[static_cast<std::size_t>(k)], values[static_cast<std::size_t>(i)]);
  }
  return values;
}
