#include "platform/clock/performance_counter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(SteadyPerformanceCounterTest, CountsNanoseconds) {
  SteadyPerformanceCounter counter;
  ASSERT_EQ(counter.frequency(), 1'000'000'000);

  const std::int64_t before = counter.now();
  // sleep_for waits at least this long on the same steady clock, so at least 2 ms worth of
  // ticks must have passed; a counter in coarser units would show far fewer.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::int64_t after = counter.now();

  EXPECT_GE(after - before, 2'000'000);
}

}  // namespace
