// What the editor registers with xscreensaver starts this player with arguments it accepts: the
// entry is read back from ~/.xscreensaver and run the way xscreensaver runs it (through the
// shell, on a private X server here), shows its picture and ends on SIGTERM.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>

#include <filesystem>
#include <string>

#include "formats/project_file.h"
#include "model/screen_saver_project.h"
#include "platform/system/local_file_system.h"
#include "platform/system/system_paths.h"
#include "tests/player/x_server.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

constexpr std::uint32_t kBlue = 0x0000ff;

// The command of the programs entry that mentions `name`, as written after its label.
std::string commandFor(const std::string& config, const std::string& name) {
  std::size_t at = config.find(name);
  if (at == std::string::npos) return {};
  const std::size_t start = config.rfind('\n', at) + 1;
  std::string line = config.substr(start, config.find('\n', at) - start);
  // "Label"<tab>command<tab>\n\ — drop the label and the line's continuation.
  const std::size_t label = line.find('"', line.find('"') + 1);
  line = line.substr(label + 1);
  const std::size_t end = line.rfind("\\n\\");
  if (end != std::string::npos) line.erase(end);
  const auto first = line.find_first_not_of(" \t");
  const auto last = line.find_last_not_of(" \t");
  return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

TEST(RegistrationTest, TheRegisteredCommandRunsThePlayerUntilSigterm) {
  if (!toolOnPath("Xvfb", "xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  TempRoot root;
  const SystemPaths paths = SystemPaths::fromEnvironment();
  // xscreensaver is in use: its settings file exists.
  std::filesystem::create_directories(paths.homeFolder());
  writeFile(paths.homeFolder() + ".xscreensaver",
            "mode:\t\toff\nprograms:\t\t\\\n\t\tqix -root\t\\n\\\n");

  ScreenSaverProject project;
  const std::string picture = root.file("media/one.bmp");
  writeFile(picture, solidBmp(32, 24, 0, 0, 255));
  project.addImage(picture);
  project.addImage(picture);
  project.Phrases = {""};
  std::filesystem::create_directories(root.file("Project"));
  LocalFileSystem files;
  ASSERT_TRUE(writeProjectFile(files, root.file("Project/Sea.QVX"), project).ok());
  const Finished built = runProgram(
      root, {NIMBOSS_PROGRAM, "build", root.file("Project/Sea.QVX"), "--install", "Sea"});
  ASSERT_EQ(built.exitCode, 0) << built.err;

  const std::string config = readFile(paths.homeFolder() + ".xscreensaver");
  const std::string command = commandFor(config, "Sea.Scr");
  ASSERT_FALSE(command.empty()) << config;
  EXPECT_NE(config.find("qix -root"), std::string::npos) << "another entry was lost";

  // As xscreensaver starts a program: through the shell, on the display it saves (a private X
  // server here); the picture reaches the screen, so the program accepted its arguments and
  // found its pictures, and it ends cleanly on SIGTERM.
  XServer x(320, 240);
  ASSERT_TRUE(x.ok()) << "the X server did not start";
  const std::string err = root.file("player.err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Child player({"/bin/sh", "-c", "exec " + command}, onDisplay(x), &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_TRUE(player.started());
  EXPECT_TRUE(waitFor([&] { return !player.running() || x.pixel(x.root(), 160, 120) == kBlue; }));
  ASSERT_TRUE(player.running()) << "ended early: " << readFile(err);
  EXPECT_EQ(x.pixel(x.root(), 160, 120), kBlue) << "the picture never reached the screen";
  EXPECT_EQ(player.end(), 0) << readFile(err);
}

}  // namespace
