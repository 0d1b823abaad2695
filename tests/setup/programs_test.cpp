// The installer and the uninstaller run as a user runs them from a script: the built installer
// folder (with small stand-ins for the payload files the build does not make yet) installed
// unattended into a test root, the installed editor started from there, and the installed
// uninstaller removing it all, itself included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/folder_routines.h"
#include "common/payload.h"
#include "common/product.h"
#include "platform/system/key_value_store.h"
#include "platform/system/launcher.h"
#include "platform/system/system_paths.h"
#include "tests/setup/payload_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// The build's installer folder copied into the root.
std::string copyPayload(const TempRoot& root) {
  return copyBuiltPayload(root.file("payload/"), NIMBOSS_PAYLOAD_DIR);
}

// Waits until `condition` holds; false only when it still does not after a deadline generous
// enough for a busy machine.
TEST(SetupProgramsTest, InstallStartAndUninstallUnattended) {
  TempRoot root;
  const SystemPaths paths = SystemPaths::fromEnvironment();
  const std::string payload = copyPayload(root);
  const std::string target = root.file("home/Nimbo DevoviVuviv Rarud/");

  const Finished installed = runProgram(root, {payload + "setup", "--target", target, "--yes"});
  ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
  EXPECT_NE(installed.out.find("100%\nInstallation complete !\n"), std::string::npos)
      << installed.out;
  for (const PayloadFile& file : kPayload) {
    EXPECT_EQ(readFile(target + file.target), readFile(payload + file.source)) << file.target;
  }
  EXPECT_EQ(launcherTarget(launcherPath(paths.desktopFolder() + desktopLinkName())),
            target + kEditorFile);
  EXPECT_EQ(
      KeyValueStore::of(paths).value(productUninstallKey(), kUninstallStringValue)->value_or(""),
      target + "UnQVXT");

  // The installed editor starts from its folder and its window reaches the screen: asked to,
  // it reports its first paint and ends without saving anything (as the start-up benchmark
  // runs it).
  setenv("NIMBOSS_REPORT_FIRST_PAINT", "1", 1);
  const Finished editor = runProgram(root, {target + kEditorFile});
  unsetenv("NIMBOSS_REPORT_FIRST_PAINT");
  EXPECT_EQ(editor.exitCode, 0) << editor.err;
  EXPECT_NE(editor.out.find("first paint "), std::string::npos)
      << "the installed editor never painted its window: " << editor.err;

  writeFile(root.file("outside/precious.txt"), "keep me");
  fs::create_symlink(root.file("outside"), target + "Skin/planted");
  const Finished removed = runProgram(root, {target + "UnQVXT", "--yes"});
  ASSERT_EQ(removed.exitCode, 0) << removed.out << removed.err;
  EXPECT_NE(removed.out.find("Removed: the uninstall entry"), std::string::npos) << removed.out;
  // The clean-up program takes the uninstaller and itself away; the folder holds the link the
  // user planted in Skin, so both stay.
  EXPECT_TRUE(eventually([&] { return !fs::exists(target + "UnQVXT"); }));
  EXPECT_EQ(folderEntries(target), std::vector<std::string>{"Skin"});
  EXPECT_EQ(folderEntries(target + "Skin"), std::vector<std::string>{"planted"});
  EXPECT_NE(removed.out.find("Kept: Skin: it holds what was not installed (planted)"),
            std::string::npos)
      << removed.out;
  EXPECT_TRUE(eventually([&] { return fs::is_empty(paths.temporaryFolder()); }));
  EXPECT_EQ(readFile(root.file("outside/precious.txt")), "keep me");
  EXPECT_FALSE(fs::exists(launcherPath(paths.desktopFolder() + desktopLinkName())));
  EXPECT_FALSE(fs::exists(paths.programsMenuFolder() + productTitle()));
}

TEST(SetupProgramsTest, UnattendedMistakesAreRefused) {
  TempRoot root;
  const std::string payload = copyPayload(root);
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"--target", root.file("t")}, 2, "needs --target DIR and --yes"},
      {{"--yes"}, 2, "needs --target DIR and --yes"},
      {{"--target", root.file("a//b"), "--yes"}, 1, "Wrong path, please select a correct path."},
      {{"--target", root.file("what?"), "--yes"}, 1, "Wrong path, please select a correct path."},
      {{"--target", payload, "--yes"}, 1, "Target path mustn't be the same with source path"},
      {{"--target", root.file("t"), "--yes", "--fast"}, 2, "unknown argument \"--fast\""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {payload + "setup"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Finished run = runProgram(root, args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(root.file("t")));
}

// A folder that holds other files is refused unless --force; forced, setup still replaces none
// of them and refuses when one has an installed name.
TEST(SetupProgramsTest, ANonEmptyFolderNeedsForceAndKeepsTheUsersFiles) {
  TempRoot root;
  const std::string payload = copyPayload(root);
  const std::string target = root.file("home/Mine/");
  writeFile(target + "notes.txt", "notes");
  writeFile(target + "Skin/own.skn", "a skin of the user's");
  const std::vector<std::string> args = {payload + "setup", "--target", target, "--yes"};

  const Finished refused = runProgram(root, args);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("is not empty (Skin, notes.txt); install into it with --force"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(folderEntries(target), (std::vector<std::string>{"Skin", "notes.txt"}));

  writeFile(target + "Help.html", "the user's help");
  std::vector<std::string> forced = args;
  forced.push_back("--force");
  const Finished taken = runProgram(root, forced);
  EXPECT_EQ(taken.exitCode, 1);
  EXPECT_NE(taken.err.find("already holds \"Help.html\", which setup did not install"),
            std::string::npos)
      << taken.err;
  EXPECT_EQ(readFile(target + "Help.html"), "the user's help");
  EXPECT_FALSE(fs::exists(target + kEditorFile));

  fs::remove(target + "Help.html");
  const Finished installed = runProgram(root, forced);
  EXPECT_EQ(installed.exitCode, 0) << installed.err;
  EXPECT_EQ(readFile(target + "notes.txt"), "notes");
  EXPECT_EQ(readFile(target + "Skin/own.skn"), "a skin of the user's");
  EXPECT_EQ(readFile(target + kEditorFile), readFile(payload + "QVX.da1"));
}

TEST(SetupProgramsTest, ARelativeTargetIsTakenFromTheWorkingFolder) {
  TempRoot root;
  const std::string payload = copyPayload(root);
  const fs::path before = fs::current_path();
  fs::create_directories(root.file("work"));
  fs::current_path(root.file("work"));
  const Finished run = runProgram(
      root, {payload + "setup", "--target", "apps/Product", "--yes", "--no-desktop", "--no-menu"});
  fs::current_path(before);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(readFile(root.file("work/apps/Product/ZORuva.Bfq")), readFile(payload + "QVX.da2"));
  EXPECT_EQ(KeyValueStore::of(SystemPaths::fromEnvironment())
                .value(productUninstallKey(), kUninstallStringValue)
                ->value_or(""),
            root.file("work/apps/Product/UnQVXT"));
}

// Every file below `folder`, relative to it, with its contents.
std::vector<std::pair<std::string, std::string>> filesBelow(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> found;
  if (!fs::exists(folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    found.emplace_back(fs::relative(entry.path(), folder).string(), readFile(entry.path()));
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The file-size limit stops the copy of the first program: the installer says so and exits
// instead of dying of the signal, and whatever the target held before is there unchanged.
TEST(SetupProgramsTest, AFileSizeLimitFailsWithAMessageAndLeavesTheTargetAsItWas) {
  TempRoot root;
  const std::string payload = copyPayload(root);
  const std::string fresh = root.file("home/Fresh/");
  const std::string earlier = root.file("home/Earlier/");
  const Finished first = runProgram(
      root, {payload + "setup", "--target", earlier, "--yes", "--no-desktop", "--no-menu"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  writeFile(earlier + "NimboSS.ini", "the user's settings");
  const struct {
    const char* name;
    std::string target;
    const char* limitKiB;  // as bash counts it
  } cases[] = {
      {"a new folder, in the first program", fresh, "1024"},
      {"over an earlier installation", earlier, "1024"},
  };
  for (const auto& c : cases) {
    const auto before = filesBelow(c.target);
    const bool existed = fs::exists(c.target);
    const Finished run =
        runProgram(root, {"bash", "-c", "ulimit -f \"$1\"; shift; exec \"$@\"", "bash", c.limitKiB,
                          payload + "setup", "--target", c.target, "--yes"});
    EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.out << run.err;
    EXPECT_NE(run.err.find("File too large. Nothing was installed."), std::string::npos)
        << c.name << ": " << run.err;
    const auto after = filesBelow(c.target);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after) names.push_back(name);
    std::vector<std::string> namesBefore;
    for (const auto& [name, bytes] : before) namesBefore.push_back(name);
    EXPECT_EQ(names, namesBefore) << c.name;
    EXPECT_TRUE(after == before) << c.name << ": a file's contents changed";
    EXPECT_EQ(fs::exists(c.target), existed) << c.name;
  }
  EXPECT_FALSE(fs::exists(root.file("home/Desktop")));
  EXPECT_EQ(KeyValueStore::of(SystemPaths::fromEnvironment())
                .value(productUninstallKey(), kUninstallStringValue)
                ->value_or(""),
            earlier + "UnQVXT");
}

// The file-size limit stops the copy of the clean-up program: the uninstaller removes its own
// file and the folder itself, says why, and leaves no partial copy behind, instead of dying of
// the signal.
TEST(SetupProgramsTest, WhenTheCleanUpProgramCannotBeWrittenTheUninstallerRemovesItself) {
  TempRoot root;
  const SystemPaths paths = SystemPaths::fromEnvironment();
  const std::string payload = copyPayload(root);
  const std::string target = root.file("home/Product/");
  const Finished installed = runProgram(root, {payload + "setup", "--target", target, "--yes"});
  ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;

  // 64 KiB lets the uninstall entry be rewritten and stops the clean-up program's copy.
  const Finished removed =
      runProgram(root, {"bash", "-c", "ulimit -f 64; exec \"$0\" --yes", target + "UnQVXT"});
  EXPECT_EQ(removed.exitCode, 0) << removed.out << removed.err;
  EXPECT_NE(removed.err.find("File too large"), std::string::npos) << removed.err;
  EXPECT_NE(removed.err.find("The clean-up program could not start"), std::string::npos)
      << removed.err;
  EXPECT_NE(removed.err.find("Nothing of it is left"), std::string::npos) << removed.err;
  EXPECT_NE(removed.out.find("Removed: the uninstall entry"), std::string::npos) << removed.out;
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(!fs::exists(paths.temporaryFolder()) || fs::is_empty(paths.temporaryFolder()));
}

TEST(SetupProgramsTest, AMissingPayloadFileLeavesNothing) {
  TempRoot root;
  const std::string payload = copyPayload(root);
  fs::remove(payload + "Skn32");
  const std::string target = root.file("home/Nimbo DevoviVuviv Rarud/");
  const Finished run = runProgram(root, {payload + "setup", "--target", target, "--yes"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("\"Skn32\""), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(root.file("home/Desktop")));

  // Nothing recorded, nothing there: the uninstaller has nothing to do and says so.
  fs::create_directories(root.file("other"));
  fs::copy_file(std::string(NIMBOSS_PAYLOAD_DIR) + "/QVX.da5", root.file("other/UnQVXT"),
                fs::copy_options::overwrite_existing);
  fs::permissions(root.file("other/UnQVXT"), fs::perms::owner_all);
  const Finished nothing = runProgram(root, {root.file("other/UnQVXT"), "--yes"});
  EXPECT_EQ(nothing.exitCode, 0);
  EXPECT_NE(nothing.out.find("nothing to remove"), std::string::npos) << nothing.out;
  EXPECT_TRUE(fs::exists(root.file("other/UnQVXT")));
}

}  // namespace
