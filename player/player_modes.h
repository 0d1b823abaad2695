#pragma once

// Running the player the way its command line asks (player_arguments.h): the show on a screen
// or in a window, headless, the contents window with its export, or nothing for a preview.

#include <string>

#include "formats/package_reader.h"
#include "player/player_arguments.h"

// Runs the request on the created screen saver `file`; returns the exit status.
int runPlayer(int argc, char** argv, const std::string& file, const PackageReader& package,
              const PlayerRequest& request);
