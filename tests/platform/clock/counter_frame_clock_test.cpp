#include "platform/clock/counter_frame_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// A counter that starts at `start` and advances by `step` ticks at every reading.
class SteppingCounter : public PerformanceCounter {
 public:
  SteppingCounter(std::int64_t frequency, std::int64_t step, std::int64_t start = 1'000'000)
      : frequency_(frequency), step_(step), value_(start) {}
  std::int64_t now() override {
    ++reads_;
    const std::int64_t value = value_;
    value_ += step_;
    return value;
  }
  std::int64_t frequency() override { return frequency_; }
  int reads() const { return reads_; }

 private:
  std::int64_t frequency_;
  std::int64_t step_;
  std::int64_t value_;
  int reads_ = 0;
};

// A counter that gives the listed readings, then repeats the last.
class ListedCounter : public PerformanceCounter {
 public:
  explicit ListedCounter(std::vector<std::int64_t> readings) : readings_(std::move(readings)) {}
  std::int64_t now() override {
    const std::int64_t value = readings_[std::min(next_, readings_.size() - 1)];
    ++next_;
    return value;
  }
  std::int64_t frequency() override { return 10'000'000; }

 private:
  std::vector<std::int64_t> readings_;
  std::size_t next_ = 0;
};

// 10 MHz: 100 ticks per unit of 10 microseconds.
constexpr std::int64_t kFrequency = 10'000'000;

struct DelayCase {
  const char* name;
  std::int32_t amount;
  const char* periodText;
  std::int64_t step;  // ticks per reading
  // Rounds of events until the wait ends; the counter is read once more, for the start.
  // Worked out by hand: reading k (k >= 1) is k × step ticks after the start, elapsed units
  // are k × step / 100 rounded half to even, and the wait ends at the first k whose elapsed
  // units exceed amount × p / 100.
  int expectedRounds;
};

class CounterFrameClockDelay : public testing::TestWithParam<DelayCase> {};

TEST_P(CounterFrameClockDelay, EndsOnTheFirstReadingPastTheScaledAmount) {
  SteppingCounter counter(kFrequency, GetParam().step);
  int rounds = 0;
  CounterFrameClock clock(
      counter, [&] { ++rounds; }, [&] { return std::string(GetParam().periodText); });

  clock.FrameDelay(GetParam().amount);

  EXPECT_EQ(rounds, GetParam().expectedRounds);
  EXPECT_EQ(counter.reads(), GetParam().expectedRounds + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CounterFrameClockDelay,
    testing::Values(
        // 0.3k > 100: k = 335 gives 100.5, which rounds to the even 100 and so continues.
        DelayCase{"FullPeriod", 100, "100", 30, 336},
        DelayCase{"EmptyTextIsFullPeriod", 100, "", 30, 336},
        DelayCase{"TextWithoutDigitsIsFullPeriod", 100, "fast", 30, 336},
        // 0.3k > 200: k = 668 gives 200.4 (200), k = 669 gives 200.7 (201).
        DelayCase{"DoublePeriod", 100, "200", 30, 669},
        // 0.3k > 1: k = 4 gives 1.2 (1), k = 5 gives 1.5, which rounds to the even 2.
        DelayCase{"OnePercent", 100, "1", 30, 5},
        // Leading spaces skipped, digits end at the first non-digit: 50.
        DelayCase{"DigitsAtTheStart", 100, "  50 %", 30, 169},
        // 0 >= elapsed holds until elapsed is 1: k = 1 gives 0.3 (0), k = 2 gives 0.6 (1).
        DelayCase{"ZeroAmount", 0, "100", 30, 2},
        DelayCase{"ZeroAmountStillLetsEventsRunOnce", 0, "100", 1000, 1},
        DelayCase{"ZeroPeriod", 100, "0", 1000, 1}, DelayCase{"NegativeAmount", -5, "100", 1, 1},
        // 0.5k > 1: k = 2 gives exactly 1, which is not more than 1.
        DelayCase{"ExactlyTheAmountIsNotEnough", 1, "100", 50, 3}),
    [](const testing::TestParamInfo<DelayCase>& param) { return std::string(param.param.name); });

TEST(CounterFrameClockTest, ReadsThePeriodOnEveryCall) {
  SteppingCounter counter(kFrequency, 30);
  int rounds = 0;
  const std::vector<std::string> texts = {"", "200", "1"};
  std::size_t textReads = 0;
  CounterFrameClock clock(
      counter, [&] { ++rounds; }, [&] { return texts[textReads++]; });

  std::vector<int> roundsPerCall;
  for (std::size_t call = 0; call < texts.size(); ++call) {
    rounds = 0;
    clock.FrameDelay(100);
    roundsPerCall.push_back(rounds);
  }

  EXPECT_EQ(textReads, 3u);
  EXPECT_EQ(roundsPerCall, (std::vector<int>{336, 669, 5}));
}

struct UnitCase {
  std::int64_t frequency;
  std::int64_t expectedTicks;
};

class CounterFrameClockUnit : public testing::TestWithParam<UnitCase> {};

TEST_P(CounterFrameClockUnit, IsTicksInTenMicroseconds) {
  SteppingCounter counter(GetParam().frequency, 1);
  CounterFrameClock clock(counter, {}, {});
  EXPECT_EQ(clock.delayUnitTicks(), GetParam().expectedTicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, CounterFrameClockUnit,
                         testing::Values(UnitCase{1'000'000'000, 10'000}, UnitCase{10'000'000, 100},
                                         UnitCase{3'579'545, 35},                    // floored
                                         UnitCase{100'000, 1}, UnitCase{99'999, 1},  // would be 0
                                         UnitCase{0, 1}));

TEST(CounterFrameClockTest, UnitsFollowTheCounterFrequency) {
  // 3.579545 MHz: 35 ticks per unit. 10 units at step 35: reading k is k units after the
  // start, so the wait ends at k = 11.
  SteppingCounter counter(3'579'545, 35);
  int rounds = 0;
  CounterFrameClock clock(
      counter, [&] { ++rounds; }, [] { return std::string("100"); });
  clock.FrameDelay(10);
  EXPECT_EQ(rounds, 11);
}

struct BrokenCounterCase {
  const char* name;
  std::vector<std::int64_t> readings;
  int expectedRounds;
};

class CounterFrameClockBroken : public testing::TestWithParam<BrokenCounterCase> {};

TEST_P(CounterFrameClockBroken, EndsTheWaitAfterOneMoreRoundOfEvents) {
  ListedCounter counter(GetParam().readings);
  int rounds = 0;
  CounterFrameClock clock(
      counter, [&] { ++rounds; }, [] { return std::string("100"); });

  clock.FrameDelay(1'000'000);  // ten seconds: only the broken counter can end it early

  EXPECT_EQ(rounds, GetParam().expectedRounds);
}

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, CounterFrameClockBroken,
    testing::Values(BrokenCounterCase{"GoesBackwards", {5000, 4999}, 2},
                    BrokenCounterCase{"GoesBackwardsLater", {5000, 5100, 5200, 100}, 4},
                    BrokenCounterCase{"DifferenceOverflows", {kMin + 10, kMax - 10}, 2},
                    BrokenCounterCase{"WrapsAround", {kMax - 10, kMin + 10}, 2}),
    [](const testing::TestParamInfo<BrokenCounterCase>& param) {
      return std::string(param.param.name);
    });

TEST(CounterFrameClockTest, HugeElapsedTimeEndsTheWait) {
  // A difference near the 64-bit limit must compare as "long past", not overflow.
  ListedCounter counter({0, kMax});
  int rounds = 0;
  CounterFrameClock clock(
      counter, [&] { ++rounds; }, [] { return std::string("4294967295"); });
  clock.FrameDelay(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(rounds, 1);
}

TEST(CounterFrameClockTest, LetPendingEventsRunRunsThemOnceWithoutReadingTheCounter) {
  SteppingCounter counter(kFrequency, 30);
  int rounds = 0;
  CounterFrameClock clock(
      counter, [&] { ++rounds; }, [] { return std::string(); });
  clock.letPendingEventsRun();
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(counter.reads(), 0);
}

TEST(CounterFrameClockTest, AfterStopWaitingNothingWaitsAndAWaitInProgressEnds) {
  SteppingCounter counter(kFrequency, 1);
  int rounds = 0;
  CounterFrameClock* stoppable = nullptr;
  // The third round of events closes the window, which stops the waiting.
  CounterFrameClock clock(
      counter,
      [&] {
        if (++rounds == 3) stoppable->stopWaiting();
      },
      [] { return std::string(); });
  stoppable = &clock;
  clock.FrameDelay(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(rounds, 3) << "the wait in progress ended after the round that stopped it";
  const int reads = counter.reads();
  clock.FrameDelay(std::numeric_limits<std::int32_t>::max());
  clock.letPendingEventsRun();
  EXPECT_EQ(rounds, 3) << "no more events run";
  EXPECT_EQ(counter.reads(), reads) << "no more waiting";
}

struct PercentCase {
  const char* text;
  std::int64_t expected;
};

class PeriodPercent : public testing::TestWithParam<PercentCase> {};

TEST_P(PeriodPercent, IsTheLeadingNumber) {
  EXPECT_EQ(CounterFrameClock::periodPercent(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeriodPercent,
                         testing::Values(PercentCase{"", 100}, PercentCase{"100", 100},
                                         PercentCase{"200", 200}, PercentCase{"1", 1},
                                         PercentCase{"0", 0}, PercentCase{"007", 7},
                                         PercentCase{"  75", 75}, PercentCase{"\t30x", 30},
                                         PercentCase{"12 34", 12}, PercentCase{"abc", 100},
                                         PercentCase{"   ", 100}, PercentCase{"-50", 100},
                                         PercentCase{"99999999999999999999999", 2147483647}));

}  // namespace
