#pragma once

// The uninstall entry an installed screen saver has in the key store, as the player reads it to
// remove itself. The installation writes the entry; the player only looks up where it was
// installed, so it carries none of the builder or the installer.

#include <string>

#include "common/product_info.h"
#include "platform/system/key_value_store.h"

// The path under which the screen saver at `self` was installed, as its uninstall entry
// records it: the installation writes the system folder's path, which may reach the file
// through a symbolic link that `self` (read from the running program) has resolved. The two
// are compared as files, not as texts. `self` when no entry of that name names this file.
std::string installedPathOf(const std::string& self, const KeyValueStore& store);
