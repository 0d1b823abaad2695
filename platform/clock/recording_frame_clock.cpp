/*
 * Records each wait and each event run for tests, keeping a running total of the amounts, then
 * calls the matching hook when one is set.
 */
#include "platform/clock/recording_frame_clock.h"

void RecordingFrameClock::FrameDelay(std::int32_t amount) {
  waits_.push_back(amount);
  totalUnits_ += amount;
  if (onWait_) onWait_(amount);
}

void RecordingFrameClock::clear() {
  waits_.clear();
  totalUnits_ = 0;
  pendingEventRuns_ = 0;
}

void RecordingFrameClock::letPendingEventsRun() {
  ++pendingEventRuns_;
  if (onEventsRun_) onEventsRun_();
}
