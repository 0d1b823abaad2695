/*
 * Converts the check states of a fixed-length list to and from a 128-character text of '1' and
 * spaces, position by position.
 */
#include "formats/selection_string.h"

#include <cassert>

std::string encodeSelectionString(const std::vector<bool>& checked) {
  assert(checked.size() <= kSelectionStringLength);
  std::string text(kSelectionStringLength, ' ');
  for (std::size_t i = 0; i < checked.size() && i < kSelectionStringLength; ++i) {
    if (checked[i]) text[i] = '1';
  }
  return text;
}

std::vector<bool> decodeSelectionString(std::string_view text, std::size_t entryCount) {
  std::vector<bool> checked(entryCount, false);
  // Entries past the text's end stay unchecked.
  for (std::size_t i = 0; i < entryCount && i < text.size(); ++i) checked[i] = text[i] == '1';
  return checked;
}
