// The player on a real X display (a private Xvfb server the test starts), the way xscreensaver
// runs it: with --window-id it draws into a window another program made and follows that window
// when it is resized; with --root and no window given it draws on the root window itself and
// maps no window of its own. Skipped where Xvfb is not installed.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "formats/project_file.h"
#include "model/screen_saver_project.h"
#include "platform/system/local_file_system.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kRed = 0xff0000;
constexpr std::uint32_t kBlack = 0x000000;

// A process the test started, ended with SIGTERM when it goes.
class Child {
 public:
  Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
        posix_spawn_file_actions_t* actions = nullptr) {
    // The given variables replace inherited ones of the same name; no window is handed down.
    const auto nameOf = [](std::string_view e) { return e.substr(0, e.find('=')); };
    std::vector<std::string> environment = extraEnvironment;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string_view name = nameOf(*e);
      bool replaced = name == "XSCREENSAVER_WINDOW";
      for (const std::string& extra : extraEnvironment) replaced |= nameOf(extra) == name;
      if (!replaced) environment.emplace_back(*e);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
  }
  ~Child() { end(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  bool running() {
    int status = 0;
    return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
  }
  // SIGTERM and the exit status; -1 when it died of a signal.
  int end() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = 0;
};

// A private X server and a connection to it.
class XServer {
 public:
  XServer(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    // The server picks a free display and writes its number to descriptor 3.
    server_.emplace(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24"},
        std::vector<std::string>{}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    connection_ = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) {
      xcb_disconnect(connection_);
      connection_ = nullptr;
      return;
    }
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  }
  ~XServer() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
  }

  bool ok() const { return connection_ != nullptr; }
  const std::string& display() const { return display_; }
  xcb_window_t root() const { return screen_->root; }

  // A window of another program: white, mapped at the top left corner.
  xcb_window_t makeWindow(int width, int height) {
    const xcb_window_t window = xcb_generate_id(connection_);
    const std::uint32_t values[] = {screen_->white_pixel};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root(), 0, 0,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
    return window;
  }
  void resize(xcb_window_t window, int width, int height) {
    const std::uint32_t values[] = {static_cast<std::uint32_t>(width),
                                    static_cast<std::uint32_t>(height)};
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection_);
  }
  // The colour of one pixel of a window, 0xRRGGBB.
  std::optional<std::uint32_t> pixel(xcb_window_t window, int x, int y) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 1, 1, ~0u),
        nullptr);
    if (reply == nullptr) return std::nullopt;
    std::uint32_t value = 0;
    std::memcpy(&value, xcb_get_image_data(reply), sizeof value);
    std::free(reply);
    return value & 0xffffff;
  }
  // How many windows below `parent` are mapped.
  int mappedChildren(xcb_window_t parent) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr);
    if (tree == nullptr) return -1;
    int mapped = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
      xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
          connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
      if (attributes != nullptr && attributes->map_state != XCB_MAP_STATE_UNMAPPED) ++mapped;
      std::free(attributes);
    }
    std::free(tree);
    return mapped;
  }

 private:
  std::optional<Child> server_;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
};

// Waits until `done` holds, for at most `limit`.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 8000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// A screen saver of one small red picture on black, packed.
std::string redSaver(const TempRoot& root) {
  ScreenSaverProject project;
  const std::string picture = root.file("media/red.bmp");
  writeFile(picture, solidBmp(40, 30, 255, 0, 0));
  project.addImage(picture);
  project.Phrases = {""};
  std::filesystem::create_directories(root.file("Project"));
  LocalFileSystem files;
  EXPECT_TRUE(writeProjectFile(files, root.file("Project/red.QVX"), project).ok());
  const std::string output = root.file("out/Red.exe");
  std::filesystem::create_directories(root.file("out"));
  const Finished built =
      runProgram(root, {NIMBOSS_PROGRAM, "build", root.file("Project/red.QVX"), "-o", output});
  EXPECT_EQ(built.exitCode, 0) << built.err;
  return output;
}

std::vector<std::string> onDisplay(const XServer& x) {
  return {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb"};
}

TEST(XDisplayTest, DrawsIntoAGivenWindowAndFollowsItsSize) {
  if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  TempRoot root;
  const std::string saver = redSaver(root);
  XServer x(640, 480);
  ASSERT_TRUE(x.ok()) << "the X server did not start";
  const xcb_window_t window = x.makeWindow(200, 150);
  ASSERT_EQ(x.pixel(window, 100, 75), kWhite);

  Child player({saver, "--window-id", std::to_string(window)}, onDisplay(x));
  ASSERT_TRUE(player.started());
  EXPECT_TRUE(waitFor([&] { return x.pixel(window, 100, 75) == kRed; }))
      << "the picture never reached the window";
  EXPECT_EQ(x.pixel(window, 2, 2), kBlack) << "the background does not fill the window";

  // The other program makes its window larger: the new area gets the show's background and
  // the picture moves to the new middle.
  x.resize(window, 400, 300);
  EXPECT_TRUE(waitFor([&] { return x.pixel(window, 390, 290) == kBlack; }))
      << "the new part of the window stays as it was";
  EXPECT_TRUE(waitFor([&] { return x.pixel(window, 200, 150) == kRed; }));
  EXPECT_EQ(x.pixel(window, 100, 75), kBlack) << "the picture was not laid out again";
  EXPECT_TRUE(player.running());
  EXPECT_EQ(player.end(), 0);
}

TEST(XDisplayTest, RootWithoutAGivenWindowDrawsOnTheRootWindow) {
  if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  TempRoot root;
  const std::string saver = redSaver(root);
  XServer x(320, 240);
  ASSERT_TRUE(x.ok()) << "the X server did not start";
  std::vector<std::string> environment = onDisplay(x);
  Child player({saver, "--root"}, environment);
  ASSERT_TRUE(player.started());
  EXPECT_TRUE(waitFor([&] { return x.pixel(x.root(), 160, 120) == kRed; }))
      << "the picture never reached the screen";
  EXPECT_EQ(x.pixel(x.root(), 3, 3), kBlack);
  EXPECT_EQ(x.mappedChildren(x.root()), 0) << "a window of its own covers the root window";
  EXPECT_TRUE(player.running());
  EXPECT_EQ(player.end(), 0);
}

}  // namespace
