/*
 * Converts typed box text to a bar value and a bar value back to box text, both through bar = max
 * + 1 - number.
 */
#include "editor/logic/time_box.h"

#include "formats/decimal_text.h"

TimeBox::Typed TimeBox::typed(std::string_view text) const {
  if (text.empty()) return {};
  const std::optional<std::int32_t> number = parseDecimal(text);
  if (!number || *number < 1 || *number > max_) return {Edit::ClearBox, 0};
  // With max 99, typing 1 gives bar 99 and typing 99 gives bar 1.
  return {Edit::MoveBar, max_ + 1 - *number};
}

std::string TimeBox::textFor(int barValue) const {
  return decimalText(max_ + 1 - barValue);
}
