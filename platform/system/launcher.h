#pragma once

// Launchers: freedesktop launcher files (".desktop") standing in for shell links. A link path
// such as ".../Desktop/Sea.lnk" maps to ".../Desktop/Sea.desktop"; the launcher is named after
// the link and starts its target — a program directly, any other file through the desktop's
// default handler. Every launcher the product makes or removes goes through here. It never
// resolves or checks the target beyond asking whether it is a runnable program.

#include <string>
#include <string_view>

#include "platform/system/result.h"

// The launcher file that stands for the link `linkPath`: a trailing ".lnk" (any case) is
// replaced by ".desktop", and ".desktop" is appended to any other name that lacks it.
std::string launcherPath(std::string_view linkPath);

// One argument of a launcher's Exec line, quoted by the launcher rules when it needs it, and
// escaped for the launcher file's string values (so it can be written as it stands).
std::string launcherExecArgument(std::string_view argument);

// The menu categories of a launcher that names none: every launcher has some, so that menus
// file it somewhere.
inline constexpr std::string_view kDefaultLauncherCategories = "Utility;";

// The text of a launcher named `name` that starts `target`: the program itself when `target`
// is a runnable file, else the desktop's opener with `target` as its argument. `icon` is an icon
// name or file (left out when empty); `categories` the menu categories, each followed by ';'.
// A program whose path holds '%' is started through "env": desktops that look the first word
// of the command up before undoing its "%%" would not find it otherwise.
std::string launcherText(std::string_view name, const std::string& target, std::string_view icon,
                         std::string_view categories = kDefaultLauncherCategories);

// CreateShortcut for this platform: writes the launcher for `linkPath` (see launcherPath) that
// starts `target`, named after the link's file name without its extension, replacing an
// existing one in one step. The file may be run, as desktops ask of launchers on the desktop.
Status createLauncher(std::string_view linkPath, const std::string& target,
                      std::string_view icon = {},
                      std::string_view categories = kDefaultLauncherCategories);

// The file or program a launcher starts (the first argument of its Exec line, or the one after
// the desktop's opener or "env"), unquoted; "" when the file is not a launcher this helper reads.
std::string launcherTarget(const std::string& launcherFile);
