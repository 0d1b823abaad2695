#pragma once

// RecordingFrameClock: the frame clock of tests. It never sleeps; it records every wait in
// order and calls an optional hook at each one, where a test (or the preview engine's test
// harness) can take a snapshot of the frame just drawn, and another whenever it lets events
// run, where a window would repaint what the surfaces show. It keeps no pictures itself.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/clock/frame_clock.h"

class RecordingFrameClock : public FrameClock {
 public:
  using WaitHook = std::function<void(std::int32_t amount)>;
  using EventsHook = std::function<void()>;

  explicit RecordingFrameClock(WaitHook onWait = {}) : onWait_(std::move(onWait)) {}
  void setOnWait(WaitHook onWait) { onWait_ = std::move(onWait); }
  void setOnEventsRun(EventsHook onEventsRun) { onEventsRun_ = std::move(onEventsRun); }

  // Records `amount`, then calls the hook.
  void FrameDelay(std::int32_t amount) override;
  // Counts the call, then calls the events hook.
  void letPendingEventsRun() override;

  // Every amount passed to FrameDelay, in order.
  const std::vector<std::int32_t>& waits() const { return waits_; }
  std::size_t frameCount() const { return waits_.size(); }
  // The sum of all amounts: the length of the waits at a period of 100 %, in 10 µs units.
  std::int64_t totalUnits() const { return totalUnits_; }
  // How often letPendingEventsRun was called (FrameDelay does not count).
  std::size_t pendingEventRuns() const { return pendingEventRuns_; }

  // Forgets what was recorded; keeps the hook.
  void clear();

 private:
  WaitHook onWait_;
  EventsHook onEventsRun_;
  std::vector<std::int32_t> waits_;
  std::int64_t totalUnits_ = 0;
  std::size_t pendingEventRuns_ = 0;
};
