/*
 * Checks the selection string: one character per entry, '1' for checked and a space otherwise,
 * padded with spaces to 128. Decoding counts only '1' as checked and pads a short string with
 * unchecked entries.
 */
#include "formats/selection_string.h"

#include <gtest/gtest.h>

namespace {

TEST(SelectionStringTest, EncodesOneCharacterPerEntryPaddedTo128) {
  const std::string text = encodeSelectionString({true, false, true});
  ASSERT_EQ(text.size(), 128u);
  EXPECT_EQ(text.substr(0, 4), "1 1 ");
  EXPECT_EQ(text.substr(3), std::string(125, ' '));
}

TEST(SelectionStringTest, DecodesOnlyTheCharacterOneAsChecked) {
  EXPECT_EQ(decodeSelectionString("1 0x1", 5),
            (std::vector<bool>{true, false, false, false, true}));
  // Two characters decoded as four entries: the missing two come out false.
  EXPECT_EQ(decodeSelectionString("11", 4), (std::vector<bool>{true, true, false, false}));
  const std::vector<bool> all(32, true);
  EXPECT_EQ(decodeSelectionString(encodeSelectionString(all), 32), all);
}

}  // namespace
