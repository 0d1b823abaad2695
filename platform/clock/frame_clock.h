#pragma once

// FrameClock: how animations wait between frames. Every transition, text effect and progress
// display calls FrameDelay after drawing a frame; the programs use a clock that really waits
// while window events keep running, tests use one that only records the waits. It knows
// nothing of what is drawn.

#include <cstdint>

class FrameClock {
 public:
  virtual ~FrameClock();

  // Waits `amount` units of 10 microseconds at a transition period of 100 %, scaled by the
  // period the user has set; window events keep running meanwhile.
  virtual void FrameDelay(std::int32_t amount) = 0;
  // Lets the window events that are waiting run once, without waiting.
  virtual void letPendingEventsRun() = 0;
};
