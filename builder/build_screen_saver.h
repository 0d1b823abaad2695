#pragma once

// buildScreenSaver: the Create command. It settles the screen saver's name and path (a save
// dialog, or the program folder in install mode), checks an unscrambled copy of the player
// template, writes the player, the settings and the media pack in one pass into a file beside
// the target, renames it over the target once it is whole, reports the size and, in install
// mode, installs the result. An existing file is replaced only by that final rename. Every value is
// checked to fit before anything is written; any later failure removes what the build made, tells
// the user what failed and leaves the project as it was.

#include <cstdint>
#include <string>

#include "builder/build_context.h"

enum class BuildResult {
  Created,      // a screen saver file was written
  Installed,    // install mode: written and installed
  Refused,      // a check stopped the build before anything was written
  Cancelled,    // the save dialog was cancelled
  NotReplaced,  // the user chose not to replace an existing file
  Failed,       // a file operation failed; the user was told and nothing is left behind
};

BuildResult buildScreenSaver(BuildContext& context);

// The size of the report: bytes / 1048576 cut (not rounded) to two decimals, "###0.00".
std::string sizeInMegabytesText(std::uint64_t bytes);
// The text of the success message for a file of `bytes` at `path`.
std::string createdMessageText(std::uint64_t bytes, const std::string& path);
// The text of the success message of an installation: the installed file's name and folder.
std::string installedMessageText(const std::string& file, const std::string& folder);

// The name a screen saver is written under until it is whole: a hidden file beside `path`,
// renamed to `path` as the build's last step. A build makes no other file beside it (the pack,
// the settings and the joined data of older builds are gone: everything is written in one
// pass), and every failure removes what it made.
std::string buildingPath(const std::string& path);
