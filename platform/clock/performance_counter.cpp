/*
 * Reads the system's steady clock as a nanosecond count, matching the stated frequency of one
 * billion ticks per second.
 */
#include "platform/clock/performance_counter.h"

#include <chrono>

PerformanceCounter::~PerformanceCounter() = default;

std::int64_t SteadyPerformanceCounter::now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
