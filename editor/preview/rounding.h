#pragma once

// Rounding as the preview's geometry needs it: to the nearest integer with ties to even
// (2.5 -> 2, 3.5 -> 4), which is how every fractional coordinate and count becomes a pixel.

#include <cmath>

inline int roundEven(double value) {
  return static_cast<int>(std::nearbyint(value));
}
