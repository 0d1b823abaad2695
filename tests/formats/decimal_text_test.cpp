/*
 * Checks parseDecimal, decimalText and the trimming helpers against fixed cases. Parsing takes
 * spaces around the number and one sign, within the 32-bit range, and gives nullopt for anything
 * else. Writing gives no leading space and a minus sign.
 */
#include "formats/decimal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalTextTest, ParsesWhatTheFilesHoldAndNothingElse) {
  struct Case {
    const char* text;
    // nullopt marks text the parser must reject, such as 2147483648, one past INT32_MAX.
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"-1", -1},
      {"16711680", 16711680},
      {" 42 ", 42},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"1.5", std::nullopt},
      {"- 1", std::nullopt},
      {"--1", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalTextTest, WritesWithoutLeadingSpaceAndWithMinusSign) {
  EXPECT_EQ(decimalText(0), "0");
  EXPECT_EQ(decimalText(-1), "-1");
  EXPECT_EQ(decimalText(16777215), "16777215");
}

TEST(DecimalTextTest, TrimsSpacesOnly) {
  EXPECT_EQ(trimTrailingSpaces("ab  "), "ab");
  // Only spaces are dropped, so the carriage return and newline stay.
  EXPECT_EQ(trimTrailingSpaces("a\r\n "), "a\r\n");
  EXPECT_EQ(trimTrailingSpaces("   "), "");
  EXPECT_EQ(trimSpaces("  7 "), "7");
}

}  // namespace
