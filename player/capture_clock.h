#pragma once

// CaptureClock: the clock of a capture. It never waits: time advances by each frame's wait
// (scaled by the transition period) and by each hold, and every frame is handed to a sink as
// it is shown. The show ends once the recorded length has passed.

#include <cstdint>
#include <functional>

#include "player/show_clock.h"

class CaptureClock : public ShowClock {
 public:
  // Called for every shown frame with the time it stays on the screen, in units of 10 µs.
  using FrameSink = std::function<void(std::int64_t units)>;

  CaptureClock(int periodPercent, std::int64_t lengthUnits, FrameSink sink)
      : periodPercent_(periodPercent), length_(lengthUnits), sink_(std::move(sink)) {}

  void FrameDelay(std::int32_t amount) override { show(scaledUnits(amount, periodPercent_)); }
  void letPendingEventsRun() override {}
  void hold(std::int64_t units) override { show(units); }
  bool stopRequested() const override { return now_ >= length_; }

  std::int64_t now() const { return now_; }
  std::int64_t frameCount() const { return frames_; }

 private:
  void show(std::int64_t units) {
    ++frames_;
    if (sink_) sink_(units);
    now_ += units;
  }

  int periodPercent_;
  std::int64_t length_;
  FrameSink sink_;
  std::int64_t now_ = 0;
  std::int64_t frames_ = 0;
};
