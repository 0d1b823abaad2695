/*
 * Checks target path validation and Install against a temporary root that holds a generated
 * payload and a target folder. The Installation fixture gathers the root, the system paths, the
 * payload, the target and a RecordingObserver that keeps each progress value and line; tests run
 * install() and then read the files, launchers, key store and manifest. Tests of refused or failed
 * runs compare a listing with digests from before and after, or call traces(), to show nothing of
 * that run is left. The full-disk test changes RLIMIT_FSIZE and the SIGXFSZ handler for the whole
 * process and puts both back right after the install.
 */
#include "setup/installer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/folder_routines.h"
#include "common/payload.h"
#include "common/product.h"
#include "platform/system/key_value_store.h"
#include "platform/system/launcher.h"
#include "platform/system/sha256.h"
#include "platform/system/system_paths.h"
#include "tests/setup/payload_fixture.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// Every entry below `folder` with its kind and, for files, a digest of its bytes (a link with
// where it points), never following a link.
std::vector<std::string> listingWithDigests(const std::string& folder) {
  std::vector<std::string> listing;
  // The iterator does not follow links to folders by default, so a linked folder is listed once
  // and its contents are not walked through it.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string path = entry.path().string();
    // Tested first because is_directory follows a link and would list it as a folder.
    if (entry.is_symlink()) {
      listing.push_back(path + " -> " + fs::read_symlink(entry.path()).string());
    } else if (entry.is_directory()) {
      listing.push_back(path + "/");
    } else {
      // A digest rather than a size, so one changed byte shows up too.
      listing.push_back(path + " " + sha256Hex(readFile(path)));
    }
  }
  // Iteration order is unspecified, so two listings compare equal only after sorting.
  std::sort(listing.begin(), listing.end());
  return listing;
}

struct Installation {
  TempRoot root;
  SystemPaths paths = SystemPaths::fromEnvironment();
  std::string source = makePayload(root.file("payload"));
  // The name has spaces and the path ends with '/', so target plus a relative name gives a full
  // path.
  std::string target = root.file("home/Nimbo DevoviVuviv Rarud/");
  RecordingObserver observer;

  InstallOutcome install(bool desktop = true, bool menu = true) {
    return Install(paths, {source, target, desktop, menu}, observer);
  }
  // Ends with '/', so file names are appended directly.
  std::string menuFolder() const { return paths.programsMenuFolder() + productTitle() + "/"; }
  std::string desktopLauncher() const {
    return launcherPath(paths.desktopFolder() + desktopLinkName());
  }
  std::optional<std::string> entry() const {
    return KeyValueStore::of(paths).value(productUninstallKey(), kUninstallStringValue).value();
  }
  // Everything below the root except the payload and the key store with its folders.
  std::vector<std::string> traces() const {
    std::vector<std::string> found;
    const std::string store = paths.storeFolder();
    for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
      const std::string path = entry.path().string();
      // Skips the store, everything in it and every folder above it: with the store at
      // R/a/b/store/, R/a and R/a/b are skipped but other folders under R/a are still reported.
      const bool storeOrAbove = store.rfind(path + "/", 0) == 0 || path.rfind(store, 0) == 0;
      if (path.rfind(root.file("payload"), 0) == 0 || storeOrAbove) continue;
      found.push_back(path);
    }
    return found;
  }
};

TEST(TargetPathTest, PathsAreCheckedAsTheDialogDoes) {
  TempRoot root;
  const std::string source = root.file("payload/");
  const struct {
    std::string text;
    TargetPathCheck expected;
  } cases[] = {
      {source, TargetPathCheck::SameAsSource},
      {source.substr(0, source.size() - 1), TargetPathCheck::SameAsSource},
      // Letter case makes another folder.
      {root.file("PAYLOAD"), TargetPathCheck::Accepted},
      {root.file("new/Nimbo DevoviVuviv Rarud"), TargetPathCheck::Accepted},
      {"/tmp", TargetPathCheck::Accepted},
      {"relative/path", TargetPathCheck::Wrong},
      {"/", TargetPathCheck::Wrong},
      {"", TargetPathCheck::Wrong},
      {root.file("a//b"), TargetPathCheck::Wrong},
      {root.file("a\\b"), TargetPathCheck::Wrong},
      {root.file("star*"), TargetPathCheck::Wrong},
      {root.file("what?"), TargetPathCheck::Wrong},
      {root.file("pipe|"), TargetPathCheck::Wrong},
      {root.file("<angle>"), TargetPathCheck::Wrong},
      // The first folder stands for the drive and must be there.
      {"/no-such-top-folder-here/x", TargetPathCheck::Wrong},
  };
  // Each text goes through targetPathOf before the check, so the cases test the two together.
  for (const auto& c : cases) {
    EXPECT_EQ(checkTargetPath(targetPathOf(c.text), source), c.expected) << c.text;
  }
}

TEST(InstallTest, EveryFileArrivesWithLaunchersAndTheEntryLast) {
  Installation setup;
  const InstallOutcome outcome = setup.install();
  ASSERT_TRUE(outcome.status.ok()) << outcome.status.message();
  EXPECT_TRUE(outcome.warnings.empty());

  for (const PayloadFile& file : kPayload) {
    EXPECT_EQ(readFile(setup.target + file.target), payloadBytes(file)) << file.target;
    // No temporary copy is left beside a file that arrived.
    EXPECT_FALSE(fileExists(setup.target + file.target + ".part"));
  }
  EXPECT_EQ(access((setup.target + kEditorFile).c_str(), X_OK), 0);
  EXPECT_EQ(access((setup.target + kUninstallerFile).c_str(), X_OK), 0);
  EXPECT_TRUE(fs::is_directory(setup.target + "Project"));

  EXPECT_EQ(launcherTarget(setup.desktopLauncher()), setup.target + kEditorFile);
  const std::string menu = setup.menuFolder();
  EXPECT_EQ(launcherTarget(menu + "Nimbo DevoviVuviv Rarud.desktop"), setup.target + kEditorFile);
  EXPECT_EQ(launcherTarget(menu + "Uninstall Nimbo DevoviVuviv Rarud.desktop"),
            setup.target + kUninstallerFile);
  EXPECT_EQ(launcherTarget(menu + "Help File.desktop"), setup.target + kHelpFile);
  // Launchers are validated only where the validator is installed.
  if (toolOnPath("desktop-file-validate", "desktop-file-utils")) {
    for (const std::string& file :
         {setup.desktopLauncher(), menu + "Nimbo DevoviVuviv Rarud.desktop",
          menu + "Uninstall Nimbo DevoviVuviv Rarud.desktop", menu + "Help File.desktop"}) {
      const Finished check = runProgram(setup.root, {"desktop-file-validate", file});
      EXPECT_EQ(check.exitCode, 0) << file << ": " << check.out << check.err;
    }
  }

  const KeyValueStore store = KeyValueStore::of(setup.paths);
  EXPECT_EQ(store.value(productUninstallKey(), kDisplayNameValue)->value_or(""),
            "Nimbo DevoviVuviv Rarud 2.6");
  // The uninstall string is the uninstaller's full path in the target.
  EXPECT_EQ(setup.entry().value_or(""), setup.target + "UnQVXT");

  // The bar only moves forward, passes every checkpoint and ends full.
  const std::vector<float>& progress = setup.observer.progress;
  ASSERT_FALSE(progress.empty());
  // (A checkpoint may sit a rounding error below the sum of the shares before it.)
  for (std::size_t i = 1; i < progress.size(); ++i) {
    // Each step may drop by at most 0.01 from the one before it.
    EXPECT_GE(progress[i], progress[i - 1] - 0.01F) << "step " << i;
  }
  for (const float checkpoint : {10.0F, 20.0F, 30.0F, 50.0F, 70.0F, 90.0F, 93.0F, 100.0F}) {
    // find compares exactly, so every checkpoint must be reported with exactly that value.
    EXPECT_NE(std::find(progress.begin(), progress.end(), checkpoint), progress.end())
        << checkpoint;
  }
  EXPECT_EQ(progress.back(), 100.0F);
  EXPECT_EQ(setup.observer.lines.back(), "Installation complete !");
}

TEST(InstallTest, WithoutLaunchersTheBarStillEnds) {
  Installation setup;
  ASSERT_TRUE(setup.install(false, false).status.ok());
  EXPECT_FALSE(fileExists(setup.desktopLauncher()));
  EXPECT_FALSE(fs::exists(setup.menuFolder()));
  const std::vector<float>& progress = setup.observer.progress;
  // The 93 checkpoint is still reported when both launcher kinds are left out.
  EXPECT_NE(std::find(progress.begin(), progress.end(), 93.0F), progress.end());
  EXPECT_EQ(progress.back(), 100.0F);
}

TEST(InstallTest, ReinstallingReplacesItsOwnFilesAndKeepsTheUsers) {
  Installation setup;
  ASSERT_TRUE(setup.install().status.ok());
  writeFile(setup.target + "NimboSS.ini", "the user's settings");
  writeFile(setup.target + "Project/mine.QVX", "a project");
  writeFile(setup.menuFolder() + "mine.desktop", "[Desktop Entry]\n");
  // After the user added files, the folder is still recognised as an installation and those files
  // are not reported as others.
  EXPECT_EQ(existingInstallation(setup.target), setup.target);
  EXPECT_TRUE(otherFilesIn(setup.target).empty());

  ASSERT_TRUE(setup.install().status.ok());
  // The first payload file is installed as NimboSS and is written again.
  EXPECT_EQ(readFile(setup.target + "NimboSS"), payloadBytes(kPayload[0]));
  EXPECT_EQ(readFile(setup.target + "NimboSS.ini"), "the user's settings");
  EXPECT_EQ(readFile(setup.target + "Project/mine.QVX"), "a project");
  EXPECT_EQ(readFile(setup.menuFolder() + "mine.desktop"), "[Desktop Entry]\n");
  // What the first run created is still recorded as created by setup.
  const std::optional<InstallManifest> manifest = installedManifest(setup.target);
  ASSERT_TRUE(manifest.has_value());
  // folderCreated stays true although the folder existed when the second run began.
  EXPECT_TRUE(manifest->folderCreated);
  EXPECT_NE(manifest->find("Project"), nullptr);
}

// The manifest lists every payload file with the size and digest of its bytes, each folder
// setup created, and the launchers and menu folder it made, by resolved paths.
TEST(InstallTest, TheManifestListsEverythingSetupMade) {
  Installation setup;
  ASSERT_TRUE(setup.install().status.ok());
  const std::optional<InstallManifest> manifest = installedManifest(setup.target);
  ASSERT_TRUE(manifest.has_value());
  EXPECT_EQ(manifest->folder, setup.target);
  EXPECT_TRUE(manifest->folderCreated);
  std::vector<std::string> listed;
  for (const ManifestEntry& entry : manifest->entries) {
    listed.push_back(entry.path);
    if (entry.kind == ManifestEntry::Kind::File) {
      // An entry outside the target has an absolute path; others are relative to it.
      const std::string path = entry.outside() ? entry.path : setup.target + entry.path;
      const std::string bytes = readFile(path);
      EXPECT_EQ(entry.size, bytes.size()) << entry.path;
      EXPECT_EQ(entry.sha256, sha256Hex(bytes)) << entry.path;
    }
  }
  std::vector<std::string> expected;
  for (const PayloadFile& file : kPayload) expected.push_back(file.target);
  const std::string home = setup.paths.homeFolder();
  const std::string menu = setup.menuFolder();
  // Besides the target's own folders, the run records the home folders it had to make, from
  // Desktop down to the menu folder, which is listed without its trailing '/'.
  for (const std::string& path :
       {std::string("Project"), std::string("Skin"), std::string("temp"), home + "Desktop",
        setup.desktopLauncher(), home + ".local", home + ".local/share",
        home + ".local/share/applications", menu.substr(0, menu.size() - 1),
        menu + "Nimbo DevoviVuviv Rarud.desktop",
        menu + "Uninstall Nimbo DevoviVuviv Rarud.desktop", menu + "Help File.desktop"}) {
    expected.push_back(path);
  }
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
}

// Setup replaces no file it did not install, whatever the user put in the target folder; it
// says which and installs nothing.
TEST(InstallTest, UsersFilesInTheTargetAreNeverReplaced) {
  const struct {
    const char* name;
    std::function<void(Installation&)> arrange;
    const char* named;
  } cases[] = {
      {"a file of an installed name",
       [](Installation& s) { writeFile(s.target + "Help.html", "the user's help"); },
       "\"Help.html\""},
      {"an installed file the user changed",
       [](Installation& s) {
         // Installs once so that Skin/pink.ini is an installed file before the user changes it.
         ASSERT_TRUE(s.install().status.ok());
         writeFile(s.target + "Skin/pink.ini", "the user's colours");
       },
       "\"Skin/pink.ini\""},
      {"a link where the skins go",
       [](Installation& s) {
         writeFile(s.root.file("elsewhere/keep.txt"), "keep");
         fs::create_directories(s.target);
         // A link stands where the Skin folder would be created.
         fs::create_symlink(s.root.file("elsewhere"), s.target + "Skin");
       },
       "\"Skin\""},
  };
  for (const auto& c : cases) {
    Installation setup;
    c.arrange(setup);
    // Snapshot of the whole root; after the refused run it must be identical, file contents
    // included.
    const std::vector<std::string> before = listingWithDigests(setup.root.path());
    const InstallOutcome outcome = setup.install();
    ASSERT_FALSE(outcome.status.ok()) << c.name;
    EXPECT_NE(outcome.status.message().find(c.named), std::string::npos)
        << c.name << ": " << outcome.status.message();
    EXPECT_EQ(listingWithDigests(setup.root.path()), before) << c.name;
  }
}

TEST(InstallTest, ASecondInstallationElsewhereKeepsTheFirstsEntry) {
  Installation setup;
  ASSERT_TRUE(setup.install().status.ok());
  const std::string first = setup.target;
  // The same fixture installs again into another folder, without launchers.
  setup.target = setup.root.file("other/Product/");
  ASSERT_TRUE(setup.install(false, false).status.ok());
  EXPECT_EQ(setup.entry().value_or(""), setup.target + "UnQVXT");
  // The first installation's uninstall string moves to a key made from its folder.
  EXPECT_EQ(KeyValueStore::of(setup.paths)
                .value(setAsideUninstallKey(first), kUninstallStringValue)
                ->value_or(""),
            first + "UnQVXT");
}

// The payload is checked against its own list before anything is copied.
TEST(InstallTest, APayloadThatIsNotTheBuiltOneInstallsNothing) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> spoil;
    const char* named;
  } cases[] = {
      {"one changed byte",
       [](const std::string& source) {
         std::string bytes = readFile(source + "Skn31");
         // Flipping the low bit of the fourth byte keeps the size, so only the digest can catch
         // it; the file must have at least four bytes.
         bytes[3] = static_cast<char>(bytes[3] ^ 1);
         writeFile(source + "Skn31", bytes);
       },
       "\"Skn31\" (changed)"},
      {"a short file", [](const std::string& source) { writeFile(source + "QVX.da2", ""); },
       "\"QVX.da2\" (shorter than it should be)"},
      {"no list", [](const std::string& source) { fs::remove(source + kPayloadManifest); },
       "QVX.sum"},
      {"a file missing from the list",
       [](const std::string& source) {
         std::string list = readFile(source + kPayloadManifest);
         const std::size_t line = list.find("\tQVX.da4\n");
         // Erases the whole line, from just after the newline before it through the file's own
         // newline: "\tQVX.da4" is eight characters, so the range ends one past that newline.
         list.erase(list.rfind('\n', line) + 1, line - list.rfind('\n', line) + 8);
         writeFile(source + kPayloadManifest, list);
       },
       "\"QVX.da4\" (not on the list)"},
  };
  for (const auto& c : cases) {
    Installation setup;
    c.spoil(setup.source);
    const InstallOutcome outcome = setup.install();
    ASSERT_FALSE(outcome.status.ok()) << c.name;
    EXPECT_NE(outcome.status.message().find(c.named), std::string::npos)
        << c.name << ": " << outcome.status.message();
    // The target folder, which did not exist before, is not created.
    EXPECT_FALSE(fs::exists(setup.target)) << c.name;
    EXPECT_EQ(setup.traces(), std::vector<std::string>()) << c.name;
    EXPECT_FALSE(setup.entry().has_value()) << c.name;
  }
}

TEST(InstallTest, AMissingPayloadFileInstallsNothing) {
  Installation setup;
  fs::remove(setup.source + "Skn22");
  // Mode 0 makes the file unreadable, except to root, which reads it anyway.
  chmod((setup.source + "QVX.da2").c_str(), 0);
  const InstallOutcome outcome = setup.install();
  ASSERT_FALSE(outcome.status.ok());
  EXPECT_NE(outcome.status.message().find("\"Skn22\""), std::string::npos)
      << outcome.status.message();
  // Only checked when not running as root, for the reason above.
  if (geteuid() != 0) {
    EXPECT_NE(outcome.status.message().find("\"QVX.da2\""), std::string::npos);
  }
  EXPECT_EQ(missingPayload(setup.source).empty(), false);
  EXPECT_FALSE(fs::exists(setup.target));
  EXPECT_EQ(setup.traces(), std::vector<std::string>());
  EXPECT_FALSE(setup.entry().has_value());
}

TEST(InstallTest, ATargetThatCannotBeMadeIsRefusedClearly) {
  Installation setup;
  writeFile(setup.root.file("home/blocker"), "a file where a folder should be");
  // Install is called without the launcher flags, taking their defaults.
  const InstallOutcome outcome =
      Install(setup.paths, {setup.source, setup.root.file("home/blocker/inside/")}, setup.observer);
  ASSERT_FALSE(outcome.status.ok());
  EXPECT_NE(outcome.status.message().find("blocker"), std::string::npos);
  EXPECT_FALSE(setup.entry().has_value());
  // Only the file put there by the test remains.
  EXPECT_EQ(setup.traces(), std::vector<std::string>{setup.root.file("home/blocker")});
}

// The disk fills in the middle of the copy: nothing of this run is left.
TEST(InstallTest, AFullDiskLeavesNothingBehind) {
  Installation setup;
  // The skins are the largest files: the limit lets the small ones through and stops a skin.
  writeFile(setup.source + "Skn21", std::string(64 * 1024, 's'));
  // The payload list is written again so the larger file still passes the payload check and the
  // failure comes from writing it.
  writePayloadList(setup.source);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // Exceeding the limit would raise SIGXFSZ, which by default ends the test process; ignored, the
  // write fails instead.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  // Only the soft limit is lowered, so setrlimit can put the old value back.
  limited.rlim_cur = 16 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const InstallOutcome outcome = setup.install();
  // Both are restored before any assertion, since a failed ASSERT returns from the test at once.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previousHandler);

  ASSERT_FALSE(outcome.status.ok());
  // The failure names the skin's installed path.
  EXPECT_NE(outcome.status.message().find("Skin/universe.skn"), std::string::npos)
      << outcome.status.message();
  // Some files were copied before the failure, so the clean state shows they were removed again.
  EXPECT_GT(setup.observer.copiedLines(), 0);
  EXPECT_FALSE(fs::exists(setup.target));
  EXPECT_EQ(setup.traces(), std::vector<std::string>());
  EXPECT_FALSE(setup.entry().has_value());
}

TEST(InstallTest, AnAbandonedInstallationIsUndone) {
  Installation setup;
  // The observer is set to abandon the run partway through.
  setup.observer.abandonAfter = 2;
  const InstallOutcome outcome = setup.install();
  ASSERT_FALSE(outcome.status.ok());
  EXPECT_EQ(outcome.status.message(), kAbandonedMessage);
  EXPECT_FALSE(fs::exists(setup.target));
  EXPECT_EQ(setup.traces(), std::vector<std::string>());
}

// A failure after the files are in place (the entry cannot be written) takes away the files and
// the launchers this run made, and keeps what was there before.
TEST(InstallTest, AnEntryThatCannotBeWrittenUndoesTheInstallation) {
  Installation setup;
  // The target exists before setup runs, with a file of the user's.
  writeFile(setup.target + "mine.txt", "the user's");
  // The store's folder is taken by a file.
  writeFile(setup.paths.storeFolder().substr(0, setup.paths.storeFolder().size() - 1), "blocker");
  const InstallOutcome outcome = setup.install();
  ASSERT_FALSE(outcome.status.ok());
  EXPECT_NE(outcome.status.message().find("uninstall entry"), std::string::npos);
  // Setup's own files are gone, while the folder and the user's file remain.
  EXPECT_EQ(folderEntries(setup.target), std::vector<std::string>{"mine.txt"});
  EXPECT_FALSE(fileExists(setup.desktopLauncher()));
  EXPECT_FALSE(fs::exists(setup.menuFolder()));
}

}  // namespace
