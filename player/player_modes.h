#pragma once

// The ways the player runs, chosen by its command line, and running them: the show full screen,
// in a window, in a window another program gives it, or headless; the contents window with its
// export; and the polite refusal of a settings preview.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/builder/package_reader.h"
#include "platform/system/result.h"
#include "player/capture.h"

enum class PlayerMode {
  FullScreen,
  Window,
  ForeignWindow,
  Root,
  Contents,
  Preview,
  Capture,
  Export
};

struct PlayerRequest {
  PlayerMode mode = PlayerMode::FullScreen;
  std::uint64_t windowId = 0;
  CaptureOptions capture;
  std::string exportFolder;
};

inline constexpr const char* kPlayerUsage =
    "usage: nimboss-player [/s | /c | /p ID | /U | --window | --window-id ID | --root |\n"
    "                       --frames DIR --seconds N --size WxH [--seed S] [--stats] |\n"
    "                       --export DIR | --inspect]\n";

// Reads the arguments after the program's name. $XSCREENSAVER_WINDOW, when set, turns --root
// into the window it names.
Result<PlayerRequest> parsePlayerArguments(const std::vector<std::string_view>& args);

// Runs the request on the created screen saver `file`; returns the exit status.
int runPlayer(int argc, char** argv, const std::string& file, const PackageReader& package,
              const PlayerRequest& request);
