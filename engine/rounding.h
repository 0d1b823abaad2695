#pragma once

// Rounding as the preview's geometry needs it: to the nearest integer with ties to even
// (2.5 -> 2, 3.5 -> 4), which is how every fractional coordinate and count becomes a pixel.

#include <cmath>

inline int roundEven(double value) {
  // Below 2^50 in size, adding and taking away 1.5 * 2^52 leaves no fraction bits, and the
  // addition rounds to nearest with ties to even, exactly as nearbyint does, without a library
  // call: the polar wipes round a few hundred thousand coordinates per preview.
  constexpr double kShifter = 6755399441055744.0;
  if (std::abs(value) < 1125899906842624.0) return static_cast<int>((value + kShifter) - kShifter);
  return static_cast<int>(std::nearbyint(value));
}
