// The player's command line: the screen-saver switches, xscreensaver's options in both
// spellings, the window xscreensaver hands over in its variable, and a capture's options.

#include "player/player_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The switches, the window value xscreensaver passes in its environment variable (null when
// unset), and the expected mode and window id.
struct Case {
  std::vector<std::string_view> args;
  const char* screensaverWindow;
  PlayerMode mode;
  std::uint64_t windowId;
};

TEST(PlayerArgumentsTest, ChoosesTheWayToRun) {
  // No argument means full screen; `/c:4242` is still Contents, with no window id taken from it. A
  // window value, hexadecimal or decimal, turns a root request into ForeignWindow.
  const std::vector<Case> cases = {
      {{}, nullptr, PlayerMode::FullScreen, 0},
      {{"/s"}, nullptr, PlayerMode::FullScreen, 0},
      {{"/S"}, nullptr, PlayerMode::FullScreen, 0},
      {{"/c"}, nullptr, PlayerMode::Contents, 0},
      {{"/c:4242"}, nullptr, PlayerMode::Contents, 0},
      {{"/p", "1234"}, nullptr, PlayerMode::Preview, 0},
      {{"--window"}, nullptr, PlayerMode::Window, 0},
      {{"-root"}, nullptr, PlayerMode::Root, 0},
      {{"--root"}, "0x2a00007", PlayerMode::ForeignWindow, 0x2a00007},
      {{"-root"}, "123", PlayerMode::ForeignWindow, 123},
      // A variable that names no window leaves the root.
      {{"--root"}, "nonsense", PlayerMode::Root, 0},
      {{"--window-id", "0x10"}, nullptr, PlayerMode::ForeignWindow, 16},
      {{"-window-id", "77"}, nullptr, PlayerMode::ForeignWindow, 77},
      {{"--export", "/tmp/out"}, nullptr, PlayerMode::Export, 0},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Joins the arguments into one string so a failure message shows which case broke.
    for (std::string_view a : c.args) shown += std::string(a) + " ";
    // The window variable is passed in as a parameter, so the tests never touch the real
    // environment.
    const Result<PlayerRequest> request = parsePlayerArguments(c.args, c.screensaverWindow);
    ASSERT_TRUE(request.ok()) << shown << request.message();
    EXPECT_EQ(request->mode, c.mode) << shown;
    EXPECT_EQ(request->windowId, c.windowId) << shown;
  }
}

TEST(PlayerArgumentsTest, ReadsACapture) {
  // Giving a length and a size chooses Capture. The size "1920x1080" is split at the x into width
  // and height, and "--stats" takes no value.
  const Result<PlayerRequest> request = parsePlayerArguments(
      {"--frames", "out", "--seconds", "2.5", "--size", "1920x1080", "--seed", "9", "--stats"},
      nullptr);
  ASSERT_TRUE(request.ok()) << request.message();
  EXPECT_EQ(request->mode, PlayerMode::Capture);
  EXPECT_EQ(request->capture.framesFolder, "out");
  EXPECT_DOUBLE_EQ(request->capture.seconds, 2.5);
  EXPECT_EQ(request->capture.width, 1920);
  EXPECT_EQ(request->capture.height, 1080);
  EXPECT_EQ(request->capture.seed, 9u);
  EXPECT_TRUE(request->capture.stats);
}

TEST(PlayerArgumentsTest, RefusesWhatItCannotUse) {
  // Each case lacks a value, has a zero, negative or malformed value, or uses an unknown switch;
  // parsing must fail on every one.
  const std::vector<std::vector<std::string_view>> cases = {
      {"--size", "320x240"},                    // no length
      {"--seconds", "3"},                       // no size
      {"--seconds", "3", "--size", "320"},      // half a size
      {"--seconds", "3", "--size", "0x240"},    // an empty size
      {"--seconds", "-1", "--size", "32x24"},   // negative time
      {"--seconds", "3", "--size", "32x24x1"},  // trailing text
      {"--window-id"},                          // no window
      {"--window-id", "0"},                     // no window either
      {"--window-id", "twelve"},
      {"--frames"},
      {"--export"},
      {"--bogus"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (std::string_view a : args) shown += std::string(a) + " ";
    const Result<PlayerRequest> request = parsePlayerArguments(args, nullptr);
    EXPECT_FALSE(request.ok()) << shown;
    // A rejection must carry a reason to show the user; the check is skipped when the case was
    // wrongly accepted, which is already reported above.
    if (!request.ok()) {
      EXPECT_FALSE(request.message().empty()) << shown;
    }
  }
}

}  // namespace
