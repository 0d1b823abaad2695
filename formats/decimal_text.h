#pragma once

// Decimal text: how numbers, colours and flags are written into record files ("-" before a
// negative value, no leading space) and how they are read back. Reading accepts surrounding
// spaces and nothing else; it does not guess at malformed texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string decimalText(std::int64_t value);

// The 32-bit value of `text`, or nullopt when it is empty, holds anything but an optional sign
// and digits (after trimming spaces), or does not fit in 32 bits.
std::optional<std::int32_t> parseDecimal(std::string_view text);

// Whether `text` holds nothing but the digits 0 to 9 (the empty text does): "Display Every" is
// such a text, in every file that stores it.
bool isDigitText(std::string_view text);

// `text` without trailing spaces, and without spaces at either end.
std::string trimTrailingSpaces(std::string_view text);
std::string trimSpaces(std::string_view text);
