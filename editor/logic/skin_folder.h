#pragma once

// The skins the options menu offers: every entry of the skin folder whose name ends in "skn"
// (any case), named without its last four characters. Folders count too, as they always have.
// The folder's own order is not stable on this platform, so the names come sorted without
// regard to case.

#include <string>
#include <vector>

std::vector<std::string> skinMenuNames(const std::string& skinFolder);
