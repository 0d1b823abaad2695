#include "uninstall/uninstaller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/folder_routines.h"
#include "common/product.h"
#include "platform/system/key_value_store.h"
#include "platform/system/launcher.h"
#include "platform/system/system_paths.h"
#include "setup/installer.h"
#include "tests/setup/payload_fixture.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

struct Installed {
  Installed() {
    RecordingObserver observer;
    const InstallOutcome outcome = Install(paths, {source, target, true, true}, observer);
    EXPECT_TRUE(outcome.status.ok()) << outcome.status.message();
  }
  bool entryExists() const {
    return KeyValueStore::of(paths).values(productUninstallKey())->has_value();
  }
  std::string desktopLauncher() const {
    return launcherPath(paths.desktopFolder() + desktopLinkName());
  }
  std::string menuFolder() const { return paths.programsMenuFolder() + productTitle(); }

  TempRoot root;
  SystemPaths paths = SystemPaths::fromEnvironment();
  std::string source = makePayload(root.file("payload"));
  std::string target = root.file("home/Nimbo DevoviVuviv Rarud/");
};

TEST(UninstallTest, RemovesTheInstallationButKeepsTheUsersFilesAndNeverFollowsLinks) {
  Installed product;
  writeFile(product.root.file("outside/precious.txt"), "keep me");
  writeFile(product.root.file("outside-file"), "keep me too");
  writeFile(product.target + "mine.txt", "the user's");
  writeFile(product.target + "Project/Sea.QVX", "a saved project");
  writeFile(product.target + "NimboSS.ini", "settings");
  fs::create_symlink(product.root.file("outside"), product.target + "Skin/planted");
  fs::remove(product.target + "Help.html");
  fs::create_symlink(product.root.file("outside-file"), product.target + "Help.html");

  const UninstallReport report = Uninstall(product.paths, product.target);
  EXPECT_EQ(report.kind, UninstallReport::Kind::Removed);
  EXPECT_TRUE(report.failures.empty());
  EXPECT_TRUE(report.missing.empty());

  // What the installer made is gone; the uninstaller's own file waits for the clean-up program.
  EXPECT_FALSE(fs::exists(product.desktopLauncher()));
  EXPECT_FALSE(fs::exists(product.menuFolder()));
  EXPECT_FALSE(product.entryExists());
  const std::vector<std::string> left = {"Project", "UnQVXT", "mine.txt"};
  EXPECT_EQ(folderEntries(product.target), left);
  EXPECT_EQ(readFile(product.target + "Project/Sea.QVX"), "a saved project");
  // Links went as links; what they pointed at is untouched.
  EXPECT_EQ(readFile(product.root.file("outside/precious.txt")), "keep me");
  EXPECT_EQ(readFile(product.root.file("outside-file")), "keep me too");

  const std::vector<std::string> kept = {"Project", "mine.txt"};
  EXPECT_EQ(report.kept, kept);
  EXPECT_NE(report.summary.find("The folder is kept"), std::string::npos) << report.summary;
  EXPECT_NE(report.summary.find("mine.txt"), std::string::npos) << report.summary;
}

TEST(UninstallTest, ACleanInstallationLeavesOnlyTheUninstallerForTheCleanUp) {
  Installed product;
  const UninstallReport report = Uninstall(product.paths, product.target);
  EXPECT_TRUE(report.kept.empty());
  EXPECT_EQ(folderEntries(product.target), std::vector<std::string>{"UnQVXT"});
  EXPECT_EQ(report.summary.find("kept"), std::string::npos) << report.summary;
}

TEST(UninstallTest, APartlyRemovedInstallationSaysWhatWasMissingAndASecondRunFindsNothing) {
  Installed product;
  fs::remove(product.target + "ZORuva.Bfq");
  fs::remove_all(product.target + "Skin");
  fs::remove(product.desktopLauncher());

  const UninstallReport first = Uninstall(product.paths, product.target);
  EXPECT_EQ(first.kind, UninstallReport::Kind::Removed);
  const std::vector<std::string> missing = {product.desktopLauncher(), "ZORuva.Bfq", "Skin"};
  EXPECT_EQ(first.missing, missing);
  EXPECT_NE(first.summary.find("Already missing: "), std::string::npos) << first.summary;
  EXPECT_FALSE(product.entryExists());

  const UninstallReport second = Uninstall(product.paths, product.target);
  EXPECT_EQ(second.kind, UninstallReport::Kind::NothingToDo);
  EXPECT_TRUE(second.removed.empty());
  EXPECT_NE(second.summary.find("nothing to remove"), std::string::npos) << second.summary;
}

TEST(UninstallTest, AFolderNoEntryNamesIsLeftAlone) {
  Installed product;
  // Another folder with the product's files (a build folder, say), and the recorded
  // installation elsewhere.
  const std::string other = product.root.file("build/program/");
  writeFile(other + "NimboSS", "editor");
  writeFile(other + "Skin/sapphire.skn", "skin");
  const UninstallReport report = Uninstall(product.paths, other);
  EXPECT_EQ(report.kind, UninstallReport::Kind::NotRecorded);
  EXPECT_TRUE(report.removed.empty());
  EXPECT_EQ(readFile(other + "NimboSS"), "editor");
  EXPECT_EQ(readFile(other + "Skin/sapphire.skn"), "skin");
  // The recorded installation and its launchers are untouched too.
  EXPECT_TRUE(product.entryExists());
  EXPECT_TRUE(fs::exists(product.desktopLauncher()));
}

}  // namespace
