#pragma once

// The player's command line: which way it runs (the show full screen, in a window, in a window
// another program gives it, headless; the contents window; an export; the refusal of a settings
// preview) and with what. Both the screen-saver switches ("/s", "/c", "/p") and the options of
// xscreensaver's programs ("--root" or "-root", "--window-id") are understood.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Reads the arguments after the program's name. No argument is "/s". `screensaverWindow` is
// the value of $XSCREENSAVER_WINDOW (null when unset): it turns --root into that window.
Result<PlayerRequest> parsePlayerArguments(const std::vector<std::string_view>& args,
                                           const char* screensaverWindow);
