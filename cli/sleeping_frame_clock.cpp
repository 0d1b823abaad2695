/*
 * Turns each frame wait into a real sleep of amount × 10 microseconds.
 */
#include "cli/sleeping_frame_clock.h"

#include <chrono>
#include <thread>

void SleepingFrameClock::FrameDelay(std::int32_t amount) {
  if (amount <= 0) return;
  std::this_thread::sleep_for(std::chrono::microseconds(std::int64_t{amount} * 10));
}
