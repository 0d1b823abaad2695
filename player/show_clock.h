#pragma once

// ShowClock: the time of a show. Effects wait on it frame by frame (FrameDelay, scaled by the
// screen saver's transition period); the show holds each picture on it for the interval; and
// it says when the show is to end — after the recorded length in a capture, on input or a
// signal on a screen. The show is the same code whichever clock drives it.

#include <cstdint>

#include "platform/clock/frame_clock.h"

// Ten-microsecond units, the unit of every wait.
inline constexpr std::int64_t kUnitsPerSecond = 100000;

class ShowClock : public FrameClock {
 public:
  // The frame is complete: it stays on the screen for `units` of 10 µs, not scaled by the
  // transition period (the interval between pictures is its own setting).
  virtual void hold(std::int64_t units) = 0;
  // True once the show should end; waits then return at once so a running effect ends fast.
  virtual bool stopRequested() const = 0;
};

// The transition period scales every frame wait: 200 % doubles it.
inline std::int64_t scaledUnits(std::int32_t amount, int periodPercent) {
  return static_cast<std::int64_t>(amount) * periodPercent / 100;
}
