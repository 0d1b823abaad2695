#pragma once

// installScreenSaver: installs a screen saver built in install mode. It copies the file into
// the system folder under the screen saver's name with ".Scr", registers its uninstall entry in
// the key store and makes it the current screen saver through the platform's integration, then
// deletes the built file. It asks before replacing an installed screen saver of the same name,
// which is replaced only by renaming the whole new copy over it.

#include <string>

#include "builder/build_context.h"
#include "common/product_info.h"
#include "platform/system/key_value_store.h"

enum class InstallResult { Installed, NotReplaced, Failed };

// `built` is the file the build made: the work folder, the name and ".Scr".
InstallResult installScreenSaver(BuildContext& context, const std::string& built);

// F: the last component of `built` without a trailing ".Scr", followed by ".Scr".
std::string installedFileName(const std::string& built);
