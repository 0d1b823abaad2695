/*
 * Checks ShuffledRange, which returns every integer from first to last inclusive in an order drawn
 * from a UniformRandom, reseeding that generator from its clock on each call. A clock that always
 * reads the same tick makes each run reproducible, so the checks on content, repeatability and
 * evenness give fixed results.
 */
#include "platform/random/shuffled_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

UniformRandom::ClockSource stoppedClock() {
  // Every reading is the same tick, so a reseed depends only on the generator's state.
  return [] { return std::uint64_t{555}; };
}

std::vector<std::int32_t> sortedRange(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> values;
  // The counter is 64-bit so that stepping past kMax does not wrap: for TopEnd the loop ends when
  // v reaches kMax + 1. When first > last the loop never runs, so the result is empty.
  for (std::int64_t v = first; v <= last; ++v) values.push_back(static_cast<std::int32_t>(v));
  return values;
}

struct RangeCase {
  const char* name;
  std::int32_t first, last;
};

class ShuffledRangeOf : public testing::TestWithParam<RangeCase> {};

TEST_P(ShuffledRangeOf, HoldsEachValueOfTheRangeOnce) {
  UniformRandom random(11, stoppedClock());
  std::vector<std::int32_t> shuffled = ShuffledRange(GetParam().first, GetParam().last, random);
  // Sorting removes the order, so only the contents are compared; a duplicate or a missing value
  // fails the check.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, sortedRange(GetParam().first, GetParam().last));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShuffledRangeOf,
    testing::Values(RangeCase{"ZeroToThree", 0, 3}, RangeCase{"Single", 5, 5},
                    RangeCase{"Empty", 3, 2}, RangeCase{"AcrossZero", -2, 2},
                    RangeCase{"Pixels", 0, 29999}, RangeCase{"TopEnd", kMax - 3, kMax},
                    RangeCase{"BottomEnd", kMin, kMin + 3}, RangeCase{"LargestAlone", kMax, kMax},
                    RangeCase{"SmallestAlone", kMin, kMin},
                    RangeCase{"ReversedExtremes", kMax, kMin}),
    [](const testing::TestParamInfo<RangeCase>& param) { return std::string(param.param.name); });

TEST(ShuffledRangeTest, SmallRangesExactly) {
  UniformRandom random(3, stoppedClock());
  EXPECT_EQ(ShuffledRange(5, 5, random), std::vector<std::int32_t>{5});
  // first > last gives an empty result, including kMax to kMin, whose span could not be counted in
  // 32 bits.
  EXPECT_TRUE(ShuffledRange(3, 2, random).empty());
  EXPECT_TRUE(ShuffledRange(kMax, kMin, random).empty());
}

// The clock is read even for a one-value range, so two calls mean two readings.
TEST(ShuffledRangeTest, ReseedsFromTheClockOnEveryCall) {
  int readings = 0;
  UniformRandom random(3, [&readings] {
    ++readings;
    return std::uint64_t{555};
  });

  (void)ShuffledRange(0, 9, random);
  (void)ShuffledRange(0, 0, random);
  EXPECT_EQ(readings, 2);
}

// The clock reading is identical for both calls, so the difference has to come from the state the
// generator carries from the first call.
TEST(ShuffledRangeTest, CallsWithinOneClockTickDiffer) {
  UniformRandom random(3, stoppedClock());
  const std::vector<std::int32_t> first = ShuffledRange(0, 19, random);
  const std::vector<std::int32_t> second = ShuffledRange(0, 19, random);
  EXPECT_NE(first, second);
}

TEST(ShuffledRangeTest, SameSeedAndClockGiveTheSamePermutation) {
  UniformRandom a(9, stoppedClock());
  UniformRandom b(9, stoppedClock());
  EXPECT_EQ(ShuffledRange(-5, 40, a), ShuffledRange(-5, 40, b));
}

TEST(ShuffledRangeTest, EveryPermutationOfFourAppearsEvenly) {
  // Seeded, so the counts are fixed; the bounds are loose enough for any fair shuffle and
  // catch the usual faults (a cyclic-only shuffle reaches 6 of the 24 orders; drawing k from
  // the whole array each time favours some orders by a third or more).
  UniformRandom random(2024, stoppedClock());
  // Four values have 24 orders, so about 1000 of each are expected; the bounds allow ±20 %. Each
  // value is expected about 6000 times in each position, with ±10 % allowed.
  constexpr int kShuffles = 24'000;
  std::map<std::vector<std::int32_t>, int> orders;
  std::array<std::array<int, 4>, 4> seenAt{};  // [position][value]
  for (int n = 0; n < kShuffles; ++n) {
    const std::vector<std::int32_t> shuffled = ShuffledRange(0, 3, random);
    ++orders[shuffled];
    for (std::size_t position = 0; position < 4; ++position) {
      // The values are 0 to 3, so they index seenAt directly.
      ++seenAt[position][static_cast<std::size_t>(shuffled[position])];
    }
  }

  EXPECT_EQ(orders.size(), 24u);
  for (const auto& [order, count] : orders) {
    EXPECT_GT(count, 800);
    EXPECT_LT(count, 1200);
  }
  for (std::size_t position = 0; position < 4; ++position) {
    for (std::size_t value = 0; value < 4; ++value) {
      EXPECT_GT(seenAt[position][value], 5400) << "position " << position << " value " << value;
      EXPECT_LT(seenAt[position][value], 6600) << "position " << position << " value " << value;
    }
  }
}

}  // namespace
