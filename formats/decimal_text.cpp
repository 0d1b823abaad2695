/*
 * Turns integers into decimal text and reads it back; parseDecimal trims with trimSpaces, which
 * skips leading spaces and then calls trimTrailingSpaces.
 */
#include "formats/decimal_text.h"

#include <charconv>

std::string decimalText(std::int64_t value) {
  return std::to_string(value);
}

std::optional<std::int32_t> parseDecimal(std::string_view text) {
  const std::string trimmed = trimSpaces(text);
  std::string_view digits = trimmed;
  // std::from_chars accepts '-' but not '+', so one '+' is dropped here; "+" alone then becomes
  // empty.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A value past 32 bits sets an error, and leftover characters leave `end` short: "12a" gives
  // nullopt.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

bool isDigitText(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string trimTrailingSpaces(std::string_view text) {
  // Only ' ' counts; tabs stay.
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return trimTrailingSpaces(text.substr(first));
}
