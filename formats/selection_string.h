#pragma once

// SelectionString: the 128-character form in which the checked entries of the transition and
// text-effect lists are stored. Character k (from 1) is "1" when entry k - 1 is checked and a
// space otherwise; anything but "1" reads as unchecked. Lists longer than 128 entries cannot
// be represented; encoding refuses them by assertion, since the product's lists are fixed.

#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kSelectionStringLength = 128;

std::string encodeSelectionString(const std::vector<bool>& checked);

// The check state of `entryCount` entries read from `text`; characters missing at the end of
// a short text read as unchecked.
std::vector<bool> decodeSelectionString(std::string_view text, std::size_t entryCount);
