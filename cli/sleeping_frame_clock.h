#pragma once

// SleepingFrameClock: the frame clock of the command-line tool. There are no window events to
// keep running, so a wait simply sleeps for its time at the normal period (units of 10
// microseconds) instead of spinning on a counter.

#include "platform/clock/frame_clock.h"

class SleepingFrameClock : public FrameClock {
 public:
  void FrameDelay(std::int32_t amount) override;
  void letPendingEventsRun() override {}
};
