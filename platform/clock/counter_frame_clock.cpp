#include "platform/clock/counter_frame_clock.h"

#include <limits>
#include <utility>

namespace {

constexpr std::int64_t kUnitsPerSecond = 100'000;  // units of 10 microseconds
constexpr std::int64_t kDefaultPercent = 100;
constexpr std::int64_t kMaxPercent = std::numeric_limits<std::int32_t>::max();

// difference / unit rounded to nearest with ties to even, for difference >= 0 and unit > 0.
std::int64_t roundedUnits(std::int64_t difference, std::int64_t unit) {
  const std::int64_t quotient = difference / unit;
  const std::int64_t remainder = difference % unit;
  const std::int64_t twice = 2 * remainder;  // remainder < unit <= 2^63 / 10^5: cannot overflow
  if (twice > unit || (twice == unit && quotient % 2 != 0)) return quotient + 1;
  return quotient;
}

}  // namespace

CounterFrameClock::CounterFrameClock(PerformanceCounter& counter,
                                     std::function<void()> runPendingEvents,
                                     std::function<std::string()> periodText)
    : counter_(counter),
      runPendingEvents_(std::move(runPendingEvents)),
      periodText_(std::move(periodText)),
      delayUnitTicks_(counter.frequency() / kUnitsPerSecond) {
  // A counter slower than 100 kHz would give no ticks per unit; one tick is the best it has.
  if (delayUnitTicks_ <= 0) delayUnitTicks_ = 1;
}

std::int64_t CounterFrameClock::periodPercent(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (at == text.size() || text[at] < '0' || text[at] > '9') return kDefaultPercent;
  std::int64_t percent = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    percent = percent * 10 + (text[at] - '0');
    if (percent > kMaxPercent) return kMaxPercent;  // a pasted run of digits cannot overflow
  }
  return percent;
}

void CounterFrameClock::letPendingEventsRun() {
  if (runPendingEvents_ && !stopped_) runPendingEvents_();
}

void CounterFrameClock::FrameDelay(std::int32_t amount) {
  if (stopped_) return;
  const std::int64_t percent = periodPercent(periodText_ ? periodText_() : std::string());
  // amount × p / 100 >= elapsed is compared exactly as amount × p >= 100 × elapsed; the
  // product of two 32-bit values fits in 64 bits.
  const std::int64_t scaledAmount = std::int64_t{amount} * percent;
  constexpr std::int64_t kLargestComparable = std::numeric_limits<std::int64_t>::max() / 100;

  const std::int64_t start = counter_.now();
  for (;;) {
    letPendingEventsRun();
    if (stopped_) return;
    const std::int64_t now = counter_.now();
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(now, start, &difference) || difference < 0) {
      letPendingEventsRun();
      return;
    }
    const std::int64_t elapsed = roundedUnits(difference, delayUnitTicks_);
    if (elapsed > kLargestComparable || scaledAmount < 100 * elapsed) return;
  }
}
