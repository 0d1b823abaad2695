#pragma once

// CounterFrameClock: the frame clock of the programs. FrameDelay is a busy wait on a
// performance counter that keeps letting window events run, scaled by the transition period
// read from the period box on every call, so a change applies from the next frame. It does
// not subtract the time spent drawing: an animation lasts its drawing time plus its waits.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/clock/frame_clock.h"
#include "platform/clock/performance_counter.h"

class CounterFrameClock : public FrameClock {
 public:
  // `runPendingEvents` lets the waiting window events run once; `periodText` returns the text
  // of the transition-period box. The counter must outlive the clock.
  CounterFrameClock(PerformanceCounter& counter, std::function<void()> runPendingEvents,
                    std::function<std::string()> periodText);

  // Lets events run, then again and again until more than amount × period / 100 units of
  // 10 microseconds have passed (elapsed units rounded to nearest, ties to even). Returns
  // after one more round of events if the counter goes backwards or its difference overflows.
  void FrameDelay(std::int32_t amount) override;
  void letPendingEventsRun() override;

  // From now on FrameDelay and letPendingEventsRun return at once, also ending a wait in
  // progress after its current round of events. Once the window has closed, an animation
  // still playing then runs out its remaining frames unseen in moments, instead of holding the
  // program open for as long as it would have played.
  void stopWaiting() { stopped_ = true; }

  // Counter ticks in 10 microseconds, worked out once from the counter's frequency.
  std::int64_t delayUnitTicks() const { return delayUnitTicks_; }

  // The period percent a period text stands for: the decimal digits at its start, after
  // optional spaces; 100 for a text without them (such as the empty text).
  static std::int64_t periodPercent(std::string_view text);

 private:
  PerformanceCounter& counter_;
  std::function<void()> runPendingEvents_;
  std::function<std::string()> periodText_;
  std::int64_t delayUnitTicks_;
  bool stopped_ = false;
};
