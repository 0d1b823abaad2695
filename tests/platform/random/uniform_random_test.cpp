/*
 * Checks UniformRandom: next() gives doubles in [0, 1) that are whole multiples of 2^-53, a seed
 * fixes the sequence, and reseedFromClock folds a clock reading into the existing state. Clocks
 * are passed in as functions, so tests can freeze them or count their readings.
 */
#include "platform/random/uniform_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A clock that stands still: every reading is the same tick.
UniformRandom::ClockSource stoppedClock(std::uint64_t tick = 123456789) {
  return [tick] { return tick; };
}

std::vector<double> draw(UniformRandom& random, int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(random.next());
  return values;
}

TEST(UniformRandomTest, ValuesLieInZeroToOneOnA53BitGrid) {
  UniformRandom random(42);
  double smallest = 1.0;
  double largest = 0.0;
  double sum = 0.0;
  bool lowestBitSeen = false;
  constexpr int kDraws = 200'000;
  for (int i = 0; i < kDraws; ++i) {
    const double value = random.next();
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    // A value k·2^-53 times 2^53 is exactly the integer k, because 53 bits fit a double's
    // significand; any fraction left over means the value is off the grid.
    const double scaled = value * 0x1.0p53;
    ASSERT_EQ(scaled, std::floor(scaled)) << "not on the 2^-53 grid: " << value;
    // An odd k shows that the lowest of the 53 bits is actually filled.
    lowestBitSeen = lowestBitSeen || std::fmod(scaled, 2.0) == 1.0;
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
    sum += value;
  }
  // Seeded, so these never flake; they catch a generator that covers only part of the range
  // or fills fewer than 53 bits.
  EXPECT_TRUE(lowestBitSeen);
  EXPECT_LT(smallest, 0.001);
  EXPECT_GT(largest, 0.999);
  // A uniform value on [0, 1) averages 0.5, and 200 000 draws keep the mean well within 0.005.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
}

TEST(UniformRandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
  UniformRandom first(7);
  UniformRandom second(7);
  UniformRandom other(8);

  const std::vector<double> a = draw(first, 64);
  EXPECT_EQ(a, draw(second, 64));
  EXPECT_NE(a, draw(other, 64));
}

TEST(UniformRandomTest, ReseedingChangesTheSequenceDeterministically) {
  UniformRandom plain(7, stoppedClock());
  UniformRandom reseeded(7, stoppedClock());
  UniformRandom reseededAgain(7, stoppedClock());

  reseeded.reseedFromClock();
  reseededAgain.reseedFromClock();

  const std::vector<double> afterReseed = draw(reseeded, 16);
  EXPECT_NE(afterReseed, draw(plain, 16));
  EXPECT_EQ(afterReseed, draw(reseededAgain, 16));  // same state, same reading: same result
}

TEST(UniformRandomTest, TwoReseedsWithinOneTickGiveDifferentSequences) {
  UniformRandom once(7, stoppedClock());
  UniformRandom twice(7, stoppedClock());

  once.reseedFromClock();
  twice.reseedFromClock();
  twice.reseedFromClock();

  // The tick is the same both times, yet a second reseed still changes the state, so reseeding is
  // not idempotent.
  EXPECT_NE(draw(once, 16), draw(twice, 16));
}

TEST(UniformRandomTest, ReseedMixesIntoTheStateRatherThanReplacingIt) {
  // Had the reading replaced the state, both would now give the same numbers.
  UniformRandom first(1, stoppedClock());
  UniformRandom second(2, stoppedClock());

  first.reseedFromClock();
  second.reseedFromClock();

  EXPECT_NE(draw(first, 16), draw(second, 16));
}

TEST(UniformRandomTest, ClockSeededGeneratorsFollowTheirClock) {
  int readings = 0;
  const auto counting = [&readings] {
    ++readings;
    return std::uint64_t{99};
  };
  // Construction reads the clock once and uses the reading as the seed, which is why eight draws
  // match a generator seeded with 99.
  UniformRandom fromClock(counting);
  UniformRandom seeded(99);
  EXPECT_EQ(readings, 1);
  EXPECT_EQ(draw(fromClock, 8), draw(seeded, 8));

  fromClock.reseedFromClock();
  EXPECT_EQ(readings, 2);
}

}  // namespace
