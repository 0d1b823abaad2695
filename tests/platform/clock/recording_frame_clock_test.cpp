/*
 * Each test drives a RecordingFrameClock by hand and reads back its record. Every FrameDelay adds
 * its amount to the list of waits, to the frame count and to a running total. letPendingEventsRun
 * is counted apart. A hook passed to the constructor or to setOnWait is called once for each wait.
 * clear empties the record.
 */
#include "platform/clock/recording_frame_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

TEST(RecordingFrameClockTest, RecordsEveryWaitInOrder) {
  RecordingFrameClock clock;
  for (const std::int32_t amount : {100, 0, 25, 100, -3}) clock.FrameDelay(amount);
  clock.letPendingEventsRun();
  clock.letPendingEventsRun();

  EXPECT_EQ(clock.waits(), (std::vector<std::int32_t>{100, 0, 25, 100, -3}));
  EXPECT_EQ(clock.frameCount(), 5u);
  // 100 + 0 + 25 + 100 - 3 = 222. A negative amount lowers the total instead of being skipped.
  EXPECT_EQ(clock.totalUnits(), 222);
  EXPECT_EQ(clock.pendingEventRuns(), 2u);
}

TEST(RecordingFrameClockTest, TotalDoesNotOverflowThirtyTwoBits) {
  RecordingFrameClock clock;
  clock.FrameDelay(2'000'000'000);
  clock.FrameDelay(2'000'000'000);
  // 4'000'000'000 is past the 32-bit maximum of 2'147'483'647, so the total must be summed in a
  // wider type.
  EXPECT_EQ(clock.totalUnits(), 4'000'000'000);
}

TEST(RecordingFrameClockTest, HookSeesEachWaitAfterItIsRecorded) {
  std::vector<std::pair<std::int32_t, std::size_t>> seen;  // amount, frames recorded by then
  RecordingFrameClock clock;
  clock.setOnWait([&](std::int32_t amount) { seen.emplace_back(amount, clock.frameCount()); });

  clock.FrameDelay(7);
  clock.letPendingEventsRun();  // not a frame: no call
  clock.FrameDelay(9);

  // The hook sees frameCount 1 for the amount 7, so the wait is recorded before the hook runs.
  EXPECT_EQ(seen, (std::vector<std::pair<std::int32_t, std::size_t>>{{7, 1}, {9, 2}}));
}

TEST(RecordingFrameClockTest, ClearForgetsTheRecordButKeepsTheHook) {
  int calls = 0;
  RecordingFrameClock clock([&](std::int32_t) { ++calls; });
  clock.FrameDelay(5);
  clock.letPendingEventsRun();

  clock.clear();
  EXPECT_TRUE(clock.waits().empty());
  EXPECT_EQ(clock.totalUnits(), 0);
  EXPECT_EQ(clock.pendingEventRuns(), 0u);

  clock.FrameDelay(6);
  // Two calls, one for 5 before the clear and one for 6 after it, show that clear leaves the hook
  // in place.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(clock.waits(), std::vector<std::int32_t>{6});
}

}  // namespace
