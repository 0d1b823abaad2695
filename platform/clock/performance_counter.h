#pragma once

// PerformanceCounter: a high-resolution tick counter, read by the frame clock to time its busy
// wait. The interface lets tests drive the clock with a counter that advances as they please;
// SteadyPerformanceCounter is the real one. Neither converts ticks to time units itself.

#include <cstdint>

class PerformanceCounter {
 public:
  virtual ~PerformanceCounter();

  // The current tick count.
  virtual std::int64_t now() = 0;
  // Ticks per second.
  virtual std::int64_t frequency() = 0;
};

// The monotonic clock of the system in nanoseconds: it never goes backwards and does not jump
// when the wall clock is set.
class SteadyPerformanceCounter : public PerformanceCounter {
 public:
  std::int64_t now() override;
  std::int64_t frequency() override { return 1'000'000'000; }
};
