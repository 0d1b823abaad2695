// Coordinates round to nearest with ties to even, the same as the library's nearbyint, for
// every size a coordinate can have.

#include "engine/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(RoundingTest, TiesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int rounded;
  };
  for (const Case c : {Case{0.5, 0},
                       {1.5, 2},
                       {2.5, 2},
                       {3.5, 4},
                       {-0.5, 0},
                       {-1.5, -2},
                       {-2.5, -2},
                       {130.5, 130},
                       {131.5, 132},
                       {0.49999999999999994, 0},
                       {2.5000000000000004, 3},
                       {-2.5000000000000004, -3},
                       {99.99999999, 100}}) {
    EXPECT_EQ(roundEven(c.value), c.rounded) << c.value;
  }
}

TEST(RoundingTest, AgreesWithTheLibraryAcrossEverySize) {
  std::mt19937_64 generator(4242);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int exponent = 0; exponent <= 30; ++exponent) {
    const double scale = std::ldexp(1.0, exponent);
    for (int k = 0; k < 2000; ++k) {
      const double value = unit(generator) * scale;
      ASSERT_EQ(roundEven(value), static_cast<int>(std::nearbyint(value))) << value;
      // Halves at this size, where ties are decided.
      const double half = std::floor(value) + 0.5;
      ASSERT_EQ(roundEven(half), static_cast<int>(std::nearbyint(half))) << half;
    }
  }
}

}  // namespace
