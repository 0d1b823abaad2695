#pragma once

// What the player's tests on a real X display share: a program the test starts (ended with
// SIGTERM when it goes), a private Xvfb server and a connection to it that reads pixels, and a
// wait for a condition with a deadline generous enough for a busy machine. Starting Xvfb is the
// caller's choice; these helpers do not look for it.

#include <spawn.h>
#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A process the test started, ended with SIGTERM when it goes.
class Child {
 public:
  // The given variables replace inherited ones of the same name; no window is handed down.
  Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
        posix_spawn_file_actions_t* actions = nullptr);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  bool running();
  // SIGTERM and the exit status; -1 when it died of a signal.
  int end();

 private:
  pid_t pid_ = 0;
};

// A private X server and a connection to it.
class XServer {
 public:
  XServer(int width, int height);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool ok() const { return connection_ != nullptr; }
  const std::string& display() const { return display_; }
  xcb_window_t root() const { return screen_->root; }

  // A window of another program: white, mapped at the top left corner.
  xcb_window_t makeWindow(int width, int height);
  void resize(xcb_window_t window, int width, int height);
  // The colour of one pixel of a window, 0xRRGGBB.
  std::optional<std::uint32_t> pixel(xcb_window_t window, int x, int y);
  // How many windows below `parent` are mapped.
  int mappedChildren(xcb_window_t parent);

 private:
  std::optional<Child> server_;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
};

// The variables that put a Qt program on the server's display.
std::vector<std::string> onDisplay(const XServer& x);

// Waits until `done` holds; false only when it still does not after `limit`.
bool waitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(60));
