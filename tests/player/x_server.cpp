/*
 * Starts child processes with posix_spawnp and runs a private Xvfb server as one of them. A child
 * gets the caller's variables followed by every inherited one they do not override. XServer spawns
 * Xvfb with -displayfd, reads the display number it writes through a pipe, connects with xcb and
 * keeps the first screen. makeWindow, resize, pixel and mappedChildren all use that connection and
 * screen, so ok() must be true before any of them is called. pixel and mappedChildren make
 * blocking round trips and free every reply they get.
 */
#include "tests/player/x_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "tests/support/eventually.h"

// The process's inherited environment, walked to build each child's environment.
extern char** environ;

Child::Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
             posix_spawn_file_actions_t* actions) {
  // The text before the first '='; with no '=' find gives npos and the whole string is the name.
  const auto nameOf = [](std::string_view e) { return e.substr(0, e.find('=')); };
  std::vector<std::string> environment = extraEnvironment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view name = nameOf(*e);
    // An inherited variable is dropped when its name is XSCREENSAVER_WINDOW or matches an extra
    // one, so the extras, placed first, win: an extra DISPLAY=:5 replaces an inherited DISPLAY=:0.
    bool replaced = name == "XSCREENSAVER_WINDOW";
    for (const std::string& extra : extraEnvironment) replaced |= nameOf(extra) == name;
    if (!replaced) environment.emplace_back(*e);
  }
  std::vector<char*> argv;
  // posix_spawnp takes non-const pointers; args outlives the call, so the pointers stay valid
  // until it returns.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  // On failure pid_ is put back to 0, so started() is false and end() returns -1 without sending a
  // signal.
  if (posix_spawnp(&pid_, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
}

Child::~Child() {
  // Ending here stops and reaps the process even when a test returns early on a failed assertion.
  end();
}

bool Child::running() {
  int status = 0;
  // With WNOHANG waitpid returns 0 while the child still runs; once it has exited this call reaps
  // it and the result is false.
  return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
}

int Child::end() {
  // Covers a child that never started and one already ended, so the destructor after an explicit
  // end() sends nothing.
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Cleared so no later call signals a process id the system may have given to another process.
  pid_ = 0;
  // A child that exits by itself after SIGTERM gives its exit code; one killed by the signal gives
  // -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

XServer::XServer(int width, int height) {
  int fds[2];
  // Without the pipe no server is started and connection_ stays null, so ok() is false.
  if (pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child closes the read end and gets the write end as descriptor 3, the one named by
  // -displayfd.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  // The server picks a free display and writes its number to descriptor 3.
  server_.emplace(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0",
                               std::to_string(width) + "x" + std::to_string(height) + "x24"},
      std::vector<std::string>{}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end, or read would never see end of file if Xvfb exits without
  // writing a number.
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // Xvfb writing "7\n" gives display ":7"; nothing written means no connection is tried.
  if (number.empty()) return;
  display_ = ":" + number;
  connection_ = xcb_connect(display_.c_str(), nullptr);
  // xcb_connect returns an object even on failure, and that object must still be disconnected.
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    return;
  }
  // Only the first screen, the single one the server was started with.
  screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
}

XServer::~XServer() {
  // The body runs before server_ is destroyed, so the connection closes before Xvfb gets SIGTERM.
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

xcb_window_t XServer::makeWindow(int width, int height) {
  const xcb_window_t window = xcb_generate_id(connection_);
  // One value for the one bit in the mask; the white background shows which pixels nobody drew.
  const std::uint32_t values[] = {screen_->white_pixel};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root(), 0, 0,
                    static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, XCB_CW_BACK_PIXEL, values);
  xcb_map_window(connection_, window);
  // Without the flush the requests could still sit in the buffer when the window's id is handed to
  // the player.
  xcb_flush(connection_);
  return window;
}

void XServer::resize(xcb_window_t window, int width, int height) {
  // Values go in the order of the mask's bits: width, then height.
  const std::uint32_t values[] = {static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height)};
  xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(connection_);
}

std::optional<std::uint32_t> XServer::pixel(xcb_window_t window, int x, int y) {
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      connection_,
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(x),
                    static_cast<std::int16_t>(y), 1, 1, ~0u),
      nullptr);
  // A failed request, such as a point outside the window, gives no reply and so no colour.
  if (reply == nullptr) return std::nullopt;
  std::uint32_t value = 0;
  std::memcpy(&value, xcb_get_image_data(reply), sizeof value);
  std::free(reply);
  // Only the low 24 bits are kept, the part compared with the 0xRRGGBB values.
  return value & 0xffffff;
}

int XServer::mappedChildren(xcb_window_t parent) {
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr);
  // -1 tells a failed query apart from a window with no mapped children.
  if (tree == nullptr) return -1;
  int mapped = 0;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
    // Viewable and unviewable windows both count; a child whose attributes cannot be read is not
    // counted.
    if (attributes != nullptr && attributes->map_state != XCB_MAP_STATE_UNMAPPED) ++mapped;
    std::free(attributes);
  }
  std::free(tree);
  return mapped;
}

std::vector<std::string> onDisplay(const XServer& x) {
  // QT_QPA_PLATFORM=xcb makes Qt use its X11 platform plugin whatever the test's own session is.
  return {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb"};
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return eventually(done, limit);
}
