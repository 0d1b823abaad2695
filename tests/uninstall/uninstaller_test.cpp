/*
 * Checks uninstalling against a real installation made in a temporary root. The Installed fixture
 * runs Install into a folder under TempRoot. Each test then calls Uninstall, or finishRemoval
 * directly, and compares what remains on disk and in the uninstall entry with the report's kind,
 * lists, flags and summary. The tests pin down these rules: only a folder whose own manifest
 * records it is emptied, user files are kept with a reason, symbolic links are neither followed
 * nor deleted, and the uninstaller file itself is left for the clean-up step.
 */
#include "uninstall/uninstaller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/folder_routines.h"
#include "common/install_manifest.h"
#include "common/product.h"
#include "platform/system/key_value_store.h"
#include "platform/system/launcher.h"
#include "platform/system/system_paths.h"
#include "setup/installer.h"
#include "tests/setup/payload_fixture.h"
#include "tests/support/temp_root.h"
#include "uninstall/cleaner.h"

namespace {

namespace fs = std::filesystem;

// Members are built in declaration order, so root exists before source and target are made inside
// it, and all of them are ready before the constructor body installs. EXPECT rather than ASSERT
// lets a failed install still reach the test's own checks.
struct Installed {
  Installed() {
    RecordingObserver observer;
    const InstallOutcome outcome = Install(paths, {source, target, true, true}, observer);
    EXPECT_TRUE(outcome.status.ok()) << outcome.status.message();
  }
  // True while the uninstall entry that Install recorded under productUninstallKey can still be
  // read.
  bool entryExists() const {
    return KeyValueStore::of(paths).values(productUninstallKey())->has_value();
  }
  std::string desktopLauncher() const {
    return launcherPath(paths.desktopFolder() + desktopLinkName());
  }
  std::string menuFolder() const { return paths.programsMenuFolder() + productTitle(); }

  // Declared first so it is built first and destroyed last, after every path made inside it.
  TempRoot root;
  SystemPaths paths = SystemPaths::fromEnvironment();
  std::string source = makePayload(root.file("payload"));
  // Ends in '/', so the tests join entry names to it by plain concatenation.
  std::string target = root.file("home/Nimbo DevoviVuviv Rarud/");
};

TEST(UninstallTest, RemovesTheInstallationButKeepsTheUsersFilesAndNeverFollowsLinks) {
  Installed product;
  writeFile(product.root.file("outside/precious.txt"), "keep me");
  writeFile(product.root.file("outside-file"), "keep me too");
  writeFile(product.target + "mine.txt", "the user's");
  writeFile(product.target + "Project/Sea.QVX", "a saved project");
  writeFile(product.target + "NimboSS.ini", "settings");
  // A directory link inside an installed folder that points outside the installation; precious.txt
  // survives only if removal does not follow it.
  fs::create_symlink(product.root.file("outside"), product.target + "Skin/planted");
  // The installed Help.html is replaced by a link, so the installed name now names a link to a
  // file outside.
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
  // UnQVXT, the uninstaller's own file, is still present because removeOwnFile leaves it for the
  // clean-up program.
  const std::vector<std::string> left = {"Help.html", "NimboSS.ini", "Project",
                                         "Skin",      "UnQVXT",      "mine.txt"};
  EXPECT_EQ(folderEntries(product.target), left);
  // The installed skin files are gone; only the planted link keeps Skin alive.
  EXPECT_EQ(folderEntries(product.target + "Skin"), std::vector<std::string>{"planted"});
  EXPECT_EQ(readFile(product.target + "Project/Sea.QVX"), "a saved project");
  // Links stay as links; what they point at is untouched.
  EXPECT_TRUE(fs::is_symlink(product.target + "Help.html"));
  EXPECT_EQ(readFile(product.root.file("outside/precious.txt")), "keep me");
  EXPECT_EQ(readFile(product.root.file("outside-file")), "keep me too");

  // Each kept entry is "name: reason", and the whole list is compared in this exact order.
  const std::vector<std::string> kept = {
      "Help.html: it is now a symbolic link, not the installed file",
      "Project: it holds what was not installed (Sea.QVX)",
      "Skin: it holds what was not installed (planted)", "NimboSS.ini: it was not installed",
      "mine.txt: it was not installed"};
  EXPECT_EQ(report.kept, kept);
  EXPECT_TRUE(report.removeOwnFile);
  EXPECT_NE(report.summary.find("Kept: "), std::string::npos) << report.summary;
}

// With nothing of the user's added, both flags are set, so the clean-up can remove the uninstaller
// file and then the folder.
TEST(UninstallTest, ACleanInstallationLeavesOnlyTheUninstallerForTheCleanUp) {
  Installed product;
  const UninstallReport report = Uninstall(product.paths, product.target);
  EXPECT_TRUE(report.kept.empty());
  EXPECT_TRUE(report.removeOwnFile);
  EXPECT_TRUE(report.removeFolder);
  EXPECT_EQ(folderEntries(product.target), std::vector<std::string>{"UnQVXT"});
  EXPECT_EQ(report.summary.find("Kept"), std::string::npos) << report.summary;
}

// One payload file and the desktop launcher are deleted first, so the first run has to report them
// instead of failing.
TEST(UninstallTest, APartlyRemovedInstallationSaysWhatWasMissingAndASecondRunFindsNothing) {
  Installed product;
  fs::remove(product.target + "ZORuva.Bfq");
  fs::remove(product.desktopLauncher());

  const UninstallReport first = Uninstall(product.paths, product.target);
  EXPECT_EQ(first.kind, UninstallReport::Kind::Removed);
  // The launcher is reported by its full path, the payload file by its name relative to the
  // target.
  const std::vector<std::string> missing = {product.desktopLauncher(), "ZORuva.Bfq"};
  EXPECT_EQ(first.missing, missing);
  EXPECT_NE(first.summary.find("Already missing: "), std::string::npos) << first.summary;
  EXPECT_FALSE(product.entryExists());

  // The entry was removed by the first run, so the second run finds no recorded installation and
  // reports NothingToDo.
  const UninstallReport second = Uninstall(product.paths, product.target);
  EXPECT_EQ(second.kind, UninstallReport::Kind::NothingToDo);
  EXPECT_TRUE(second.removed.empty());
  EXPECT_NE(second.summary.find("nothing to remove"), std::string::npos) << second.summary;
}

// Without a manifest of its own folder the uninstaller removes nothing, even where the product's
// files are; a manifest copied from another installation does not count either.
TEST(UninstallTest, AFolderWithoutItsOwnManifestIsLeftAlone) {
  Installed product;
  const std::string other = product.root.file("build/program/");
  writeFile(other + "NimboSS", readFile(product.target + "NimboSS"));
  writeFile(other + "Skin/sapphire.skn", "skin");
  // The pass without a manifest runs first, because the copied manifest stays in place after the
  // second pass.
  for (const bool copiedManifest : {false, true}) {
    if (copiedManifest) {
      // The copy still records the original target, not other, so other does not count as an
      // installation.
      fs::copy_file(product.target + kInstallManifestFile, other + kInstallManifestFile);
    }
    const UninstallReport report = Uninstall(product.paths, other);
    EXPECT_EQ(report.kind, UninstallReport::Kind::NotRecorded) << copiedManifest;
    EXPECT_TRUE(report.removed.empty());
    EXPECT_EQ(readFile(other + "NimboSS"), readFile(product.target + "NimboSS"));
    EXPECT_EQ(readFile(other + "Skin/sapphire.skn"), "skin");
  }
  // The recorded installation and its launchers are untouched too.
  EXPECT_TRUE(product.entryExists());
  EXPECT_TRUE(fs::exists(product.desktopLauncher()));
}

// When the clean-up program cannot be written or started, the uninstaller removes its own file
// and the folder the installer made itself, and says so; a folder the user had stays.
TEST(UninstallTest, WithoutTheCleanUpProgramTheUninstallerRemovesItsOwnFile) {
  // Both ways the folder can be treated afterwards go through the same failing clean-up.
  for (const FolderAfterwards folder : {FolderAfterwards::Remove, FolderAfterwards::Keep}) {
    TempRoot root;
    const std::string installed = root.file("apps/Product/");
    writeFile(installed + "UnQVXT", "the uninstaller");
    // The temporary folder cannot be made: a file stands in its place.
    writeFile(root.file("blocked"), "not a folder");
    const CleanUpOutcome outcome =
        finishRemoval(root.file("blocked/tmp/"), installed + "UnQVXT", folder);
    EXPECT_TRUE(outcome.everythingRemoved);
    const std::string& told = outcome.told;
    EXPECT_NE(told.find("could not start"), std::string::npos) << told;
    EXPECT_NE(told.find("Nothing of it is left"), std::string::npos) << told;
    EXPECT_FALSE(fs::exists(installed + "UnQVXT"));
    // Keep leaves the emptied folder in place; Remove deletes it as well.
    EXPECT_EQ(fs::exists(installed), folder == FolderAfterwards::Keep);
    EXPECT_EQ(readFile(root.file("blocked")), "not a folder");
  }
}

// A folder that still holds something is named as left.
TEST(UninstallTest, WhatTheUninstallerCannotRemoveItselfIsNamed) {
  TempRoot root;
  const std::string installed = root.file("apps/Product/");
  writeFile(installed + "UnQVXT", "the uninstaller");
  writeFile(installed + "notes.txt", "mine");
  writeFile(root.file("blocked"), "not a folder");
  const CleanUpOutcome outcome =
      finishRemoval(root.file("blocked/tmp/"), installed + "UnQVXT", FolderAfterwards::Remove);
  EXPECT_FALSE(outcome.everythingRemoved);
  const std::string& told = outcome.told;
  EXPECT_NE(told.find("Left: " + root.file("apps/Product")), std::string::npos) << told;
  EXPECT_EQ(readFile(installed + "notes.txt"), "mine");
}

}  // namespace
