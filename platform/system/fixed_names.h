#pragma once

// Resolving the product's own fixed file names. Those names came from a case-insensitive file
// system and appear in several spellings ("Skin\" and "skin\", "ZORuva.Bfq" and "ZOruva.Bfq"),
// so every path built from them is looked up here, component by component, and each spelling
// reaches the same existing file. Paths the user chose are never passed through this: they
// are used exactly as given.

#include <string>
#include <string_view>

// Walks `relative` (components separated by '/' or '\') from `folder`. For each component an
// existing entry with exactly that name wins; else the existing entry whose name equals it
// ignoring ASCII case (the lexicographically smallest when several do); else the component is
// kept as written, and so are all that follow. Returns folder + the resolved components,
// joined with '/'. A trailing separator in `relative` is kept as a trailing '/'.
std::string resolveFixedName(const std::string& folder, std::string_view relative);

// Whether resolveFixedName(folder, relative) names an existing file or folder.
bool fileExistsIgnoringCase(const std::string& folder, std::string_view relative);
