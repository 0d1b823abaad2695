// The player on a real X display (a private Xvfb server the test starts), the way xscreensaver
// runs it: with --window-id it draws into a window another program made and follows that window
// when it is resized; with --root and no window given it draws on the root window itself and
// maps no window of its own. Skipped where Xvfb is not installed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/project_file.h"
#include "model/screen_saver_project.h"
#include "platform/system/local_file_system.h"
#include "tests/player/x_server.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kRed = 0xff0000;
constexpr std::uint32_t kBlack = 0x000000;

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

TEST(XDisplayTest, DrawsIntoAGivenWindowAndFollowsItsSize) {
  if (!toolOnPath("Xvfb", "xvfb")) GTEST_SKIP() << "Xvfb is not installed";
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
  if (!toolOnPath("Xvfb", "xvfb")) GTEST_SKIP() << "Xvfb is not installed";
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
