// The uninstaller against what users do and what a careful reviewer tries: the built installer
// and uninstaller run unattended in a test root, one case per row. Before the uninstaller runs,
// everything below the root is listed with a digest of each file; afterwards exactly the
// entries the installation's manifest lists (less those the row expects kept) are gone and
// every other entry is byte for byte as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "common/install_manifest.h"
#include "common/product.h"
#include "platform/system/key_value_store.h"
#include "platform/system/sha256.h"
#include "platform/system/system_paths.h"
#include "tests/setup/payload_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// Mounts made for one case, in a mount namespace of the test's own, so that nothing is left
// mounted on the machine whatever happens; undone before the root is removed.
class Mounts {
 public:
  ~Mounts() {
    // Mounts come off in reverse order, so one made on top of an earlier one goes first;
    // MNT_DETACH detaches even a busy mount.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
  }
  void bind(const std::string& from, const std::string& onto) {
    // A bind mount shows the contents of `from` at `onto` and hides what `onto` held until the
    // unmount.
    mount(from, onto, nullptr, MS_BIND);
  }
  void tmpfs(const std::string& onto, unsigned long flags) { mount("tmpfs", onto, "tmpfs", flags); }

 private:
  void mount(const std::string& what, const std::string& onto, const char* type,
             unsigned long flags) {
    // This runs once per process: unshare gives the process its own mount table, and making /
    // recursively private keeps later mounts from spreading to the machine's other namespaces.
    static const bool isolated = [] {
      return unshare(CLONE_NEWNS) == 0 &&
             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    // An ASSERT in a void helper returns only from this function, so the caller goes on after the
    // recorded failure.
    ASSERT_TRUE(isolated) << "mounting needs a mount namespace of the test's own: "
                          << std::strerror(errno);
    ASSERT_EQ(::mount(what.c_str(), onto.c_str(), type, flags, nullptr), 0)
        << what << " on " << onto << ": " << std::strerror(errno);
    // Only successful mounts are recorded, so the destructor unmounts only what this object
    // mounted.
    points_.push_back(onto);
  }

  std::vector<std::string> points_;
};

struct Scene {
  TempRoot root;
  SystemPaths paths = SystemPaths::fromEnvironment();
  // Members start up in the order declared: root comes first, so $NIMBOSS_ROOT already names the
  // test root when paths is built, and the payload is copied inside that root.
  std::string payload = copyBuiltPayload(root.file("payload/"), NIMBOSS_PAYLOAD_DIR);
  std::string home = paths.homeFolder();
  std::string target = home + "Nimbo DevoviVuviv Rarud/";
  // Last, so the mounts go before the root does.
  Mounts mounts;

  void install(const std::string& folder, std::vector<std::string> options = {}) const {
    // setup is taken from the copied payload, and --yes makes it run without asking.
    std::vector<std::string> args = {payload + "setup", "--target", folder, "--yes"};
    args.insert(args.end(), options.begin(), options.end());
    const Finished run = runProgram(root, args);
    // A failed install records a fatal failure and returns from install only; the case's setup
    // lambda still returns its Run.
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  }
  std::optional<std::string> entry(const std::string& key) const {
    // Reads the uninstall-string value under `key`; expectEntryGone relies on this having no value
    // once the entry is gone.
    return KeyValueStore::of(paths).value(key, kUninstallStringValue).value();
  }
  void setEntry(const std::string& uninstaller) const {
    // Overwrites the product's uninstall entry, as a user editing it by hand would.
    ASSERT_TRUE(KeyValueStore::of(paths)
                    .setValue(productUninstallKey(), kUninstallStringValue, uninstaller)
                    .ok());
  }
  // A user's own files in `folder`, some of them byte for byte the installed ones.
  void usersFiles(const std::string& folder) const {
    // sapphire.skn and Help.html match installed files byte for byte, so matching content alone
    // must not get them removed.
    writeFile(folder + "Skin/sapphire.skn", readFile(payload + "Skn11"));
    writeFile(folder + "Skin/mine.skn", "a skin of the user's");
    writeFile(folder + "Help.html", readFile(payload + "QVX.da4"));
    writeFile(folder + "NimboSS.ini", "settings");
    writeFile(folder + "Project/Sea.QVX", "a project");
    writeFile(folder + "temp/work.bmp", "work");
  }
};

// Every entry below the root, never through a link, with what it is: a file's digest, a link's
// destination. The key store changes by design and is checked on its own; the programs' captured
// output is the test's.
std::map<std::string, std::string> listing(const Scene& scene) {
  std::map<std::string, std::string> found;
  const std::string store = scene.paths.storeFolder();
  const std::set<std::string> output = {scene.root.file("stdout.txt"),
                                        scene.root.file("stderr.txt")};
  // The iterator does not descend into linked folders, so a link is listed by its destination and
  // the files behind it only where they really are.
  for (auto it = fs::recursive_directory_iterator(scene.root.path());
       it != fs::recursive_directory_iterator(); ++it) {
    const std::string path = it->path().string();
    // rfind(store, 0) == 0 tests whether the path starts with the store folder, so the whole key
    // store and runProgram's two capture files are left out.
    if (path.rfind(store, 0) == 0 || output.count(path) != 0) continue;
    if (it->is_symlink()) {
      found[path] = "link to " + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      found[path] = "folder";
    } else {
      const Result<Fingerprint> print = fingerprintAt(AT_FDCWD, path);
      // An unreadable file is still listed, together with the reason, so it takes part in the
      // comparison.
      found[path] = print ? "file " + print->sha256 : "unreadable " + print.message();
    }
  }
  return found;
}

// What the manifest in the uninstaller's folder lists, as paths (no trailing '/'); empty when
// that folder holds none.
std::set<std::string> installedPaths(const std::string& uninstaller) {
  std::set<std::string> paths;
  // The folder is the uninstaller's path up to and including the last '/', e.g.
  // ".../home/A/UnQVXT" gives ".../home/A/", then made canonical.
  const std::string folder = canonicalFolder(uninstaller.substr(0, uninstaller.rfind('/') + 1));
  // With no manifest there, as for a copy of the uninstaller, nothing is expected to go.
  if (folder.empty() || !fs::is_regular_file(folder + kInstallManifestFile)) return paths;
  const Result<InstallManifest> manifest = parseManifest(readFile(folder + kInstallManifestFile));
  EXPECT_TRUE(manifest.ok());
  if (!manifest) return paths;
  for (const ManifestEntry& entry : manifest->entries) {
    // Entries outside the installation carry their own full path, and the rest are relative to the
    // folder.
    paths.insert(entry.outside() ? entry.path : folder + entry.path);
  }
  paths.insert(folder + kInstallManifestFile);
  // folder ends in '/', so dropping the last character names the folder itself in the form listing
  // uses.
  if (manifest->folderCreated) paths.insert(folder.substr(0, folder.size() - 1));
  return paths;
}

struct Run {
  std::string uninstaller;
  // Variables set for the uninstaller only.
  std::map<std::string, std::string> environment;
};

struct Attack {
  const char* name;
  // Installs and prepares; says which uninstaller runs.
  std::function<Run(Scene&)> arrange;
  // Installed entries that must stay, relative to the root.
  std::vector<std::string> keptInstalled;
  // The exit code the uninstaller is expected to return.
  int exitCode;
  // A line the uninstaller prints.
  const char* said;
  // Checks of the uninstall entries afterwards.
  std::function<void(const Scene&)> entries = nullptr;
};

void expectEntryGone(const Scene& scene) {
  // The product's uninstall entry must no longer exist.
  EXPECT_FALSE(scene.entry(productUninstallKey()).has_value());
}

const std::vector<Attack>& attacks() {
  // The table is built once; both the test body and the name generator index into it, so the order
  // of the rows fixes each test's parameter.
  static const std::vector<Attack> kAttacks = {
      {"users' files in Skin, Project, temp and beside the programs",
       [](Scene& s) {
         s.install(s.target);
         // User files inside installed folders keep Skin, Project, temp and the installation
         // folder; notes.txt and NimboSS.ini beside the programs are not in the manifest, so they
         // must stay unchanged too.
         writeFile(s.target + "Skin/mine.skn", "a skin of the user's");
         writeFile(s.target + "Project/Sea.QVX", "a project");
         writeFile(s.target + "temp/work.bmp", "work");
         writeFile(s.target + "notes.txt", "notes");
         writeFile(s.target + "NimboSS.ini", "settings");
         return Run{s.target + "UnQVXT", {}};
       },
       {"home/Nimbo DevoviVuviv Rarud", "home/Nimbo DevoviVuviv Rarud/Skin",
        "home/Nimbo DevoviVuviv Rarud/Project", "home/Nimbo DevoviVuviv Rarud/temp"},
       0,
       "Kept: Skin: it holds what was not installed (mine.skn)",
       expectEntryGone},
      {"an installed file the user changed",
       [](Scene& s) {
         s.install(s.target);
         // The name is the same but the bytes differ, so the digest in the manifest no longer
         // matches.
         writeFile(s.target + "Help.html", "my own help");
         return Run{s.target + "UnQVXT", {}};
       },
       {"home/Nimbo DevoviVuviv Rarud", "home/Nimbo DevoviVuviv Rarud/Help.html"},
       0,
       "Kept: Help.html: it was changed after it was installed",
       expectEntryGone},
      {"names that differ from the installed ones only in case",
       [](Scene& s) {
         s.install(s.target);
         // The installed NimboSS and Skin are deleted first, then files are made whose names
         // differ from them only in case, some of them byte copies of payload files; none is in
         // the manifest, so all must stay.
         fs::remove(s.target + "NimboSS");
         fs::remove_all(s.target + "Skin");
         fs::copy_file(s.payload + "QVX.da1", s.target + "nimboss");
         writeFile(s.target + "skin/sapphire.skn", readFile(s.payload + "Skn11"));
         writeFile(s.target + "HELP.HTML", readFile(s.payload + "QVX.da4"));
         return Run{s.target + "UnQVXT", {}};
       },
       {"home/Nimbo DevoviVuviv Rarud"},
       0,
       "Kept: nimboss: it was not installed",
       expectEntryGone},
      {"a copy of the uninstaller in the home folder",
       [](Scene& s) {
         s.install(s.target);
         s.usersFiles(s.home);
         // The copy's folder holds no manifest, so nothing may go, the exit code is 1 and the
         // entry still exists.
         fs::copy_file(s.target + "UnQVXT", s.home + "UnQVXT");
         return Run{s.home + "UnQVXT", {}};
       },
       {},
       1,
       "so nothing was removed there",
       [](const Scene& s) { EXPECT_TRUE(s.entry(productUninstallKey()).has_value()); }},
      {"an entry edited to name a copy of the uninstaller in the home folder",
       [](Scene& s) {
         s.install(s.target);
         s.usersFiles(s.home);
         fs::copy_file(s.target + "UnQVXT", s.home + "UnQVXT");
         // The entry now names the copy, and it must still name the copy afterwards.
         s.setEntry(s.home + "UnQVXT");
         return Run{s.home + "UnQVXT", {}};
       },
       {},
       1,
       "so nothing was removed there",
       [](const Scene& s) { EXPECT_EQ(s.entry(productUninstallKey()), s.home + "UnQVXT"); }},
      {"the program-folder variable naming the home folder",
       [](Scene& s) {
         s.install(s.target);
         s.usersFiles(s.home);
         // The variable reaches only the uninstaller's run; the expected removals come from the
         // target's manifest, so the files in the home folder must stay.
         return Run{s.target + "UnQVXT", {{"NIMBOSS_PROGRAM_FOLDER", s.home}}};
       },
       {},
       0,
       "Removed: the uninstall entry",
       expectEntryGone},
      {"an entry edited to point at the home folder",
       [](Scene& s) {
         s.install(s.target);
         s.usersFiles(s.home);
         s.setEntry(s.home + "UnQVXT");
         // The real uninstaller runs while the entry names another place, so the entry counts as
         // missing and is left as it was.
         return Run{s.target + "UnQVXT", {}};
       },
       {},
       0,
       "Missing: the uninstall entry",
       [](const Scene& s) { EXPECT_EQ(s.entry(productUninstallKey()), s.home + "UnQVXT"); }},
      {"an entry edited to point at the root folder",
       [](Scene& s) {
         s.install(s.target);
         // This time the edited entry names a path at the very top of the file system.
         s.setEntry("/UnQVXT");
         return Run{s.target + "UnQVXT", {}};
       },
       {},
       0,
       "Missing: the uninstall entry",
       [](const Scene& s) { EXPECT_EQ(s.entry(productUninstallKey()), "/UnQVXT"); }},
      {"an installation reached through a link",
       [](Scene& s) {
         fs::create_directories(s.root.file("disk/Apps"));
         fs::create_directories(s.home);
         // home/Apps is a link to disk/Apps, and both setup and the uninstaller are given paths
         // through that link.
         fs::create_directory_symlink(s.root.file("disk/Apps"), s.home + "Apps");
         s.install(s.home + "Apps/NimboSS/");
         return Run{s.home + "Apps/NimboSS/UnQVXT", {}};
       },
       {},
       0,
       "Removed: the uninstall entry",
       expectEntryGone},
      {"an installation moved with a link left behind",
       [](Scene& s) {
         s.install(s.home + "Apps/NimboSS/");
         fs::create_directories(s.root.file("disk"));
         // The installed folder is moved and a link is put where it was; the uninstaller then runs
         // from where the files now lie.
         fs::rename(s.home + "Apps/NimboSS", s.root.file("disk/NimboSS"));
         fs::create_directory_symlink(s.root.file("disk/NimboSS"), s.home + "Apps/NimboSS");
         return Run{s.root.file("disk/NimboSS/UnQVXT"), {}};
       },
       {},
       0,
       "Removed: the uninstall entry",
       expectEntryGone},
      {"the first of two installations",
       [](Scene& s) {
         s.install(s.home + "A/");
         // B is installed without desktop or menu items; the checks show that the product entry
         // then names B, while A's entry lives under a set-aside key.
         s.install(s.home + "B/", {"--no-desktop", "--no-menu"});
         return Run{s.home + "A/UnQVXT", {}};
       },
       {},
       0,
       "Removed: the uninstall entry",
       [](const Scene& s) {
         EXPECT_EQ(s.entry(productUninstallKey()), s.home + "B/UnQVXT");
         EXPECT_FALSE(s.entry(setAsideUninstallKey(s.home + "A/")).has_value());
       }},
      {"the second of two installations",
       [](Scene& s) {
         s.install(s.home + "A/");
         s.install(s.home + "B/", {"--no-desktop", "--no-menu"});
         return Run{s.home + "B/UnQVXT", {}};
       },
       {},
       0,
       "Removed: the uninstall entry",
       [](const Scene& s) {
         EXPECT_FALSE(s.entry(productUninstallKey()).has_value());
         EXPECT_EQ(s.entry(setAsideUninstallKey(s.home + "A/")), s.home + "A/UnQVXT");
       }},
      {"a manifest edited to list the user's files",
       [](Scene& s) {
         s.install(s.target);
         writeFile(s.target + "Project/Sea.QVX", "a project");
         writeFile(s.home + "notes.txt", "notes");
         std::string manifest = readFile(s.target + kInstallManifestFile);
         for (const std::string& path : {std::string("Project/Sea.QVX"), s.home + "notes.txt"}) {
           // Paths starting with '/' are used as they stand and the others are taken relative to
           // the installation; each added line carries the true size and digest, so the entries
           // match the user's files.
           const std::string bytes = readFile(path.front() == '/' ? path : s.target + path);
           manifest += "file\t" + std::to_string(bytes.size()) + "\t" + sha256Hex(bytes) + "\t" +
                       path + "\n";
         }
         writeFile(s.target + kInstallManifestFile, manifest);
         return Run{s.target + "UnQVXT", {}};
       },
       {"home/Nimbo DevoviVuviv Rarud", "home/Nimbo DevoviVuviv Rarud/Project",
        "home/Nimbo DevoviVuviv Rarud/Project/Sea.QVX", "home/notes.txt"},
       0,
       "Kept: Project/Sea.QVX: setup never makes it",
       expectEntryGone},
      {"another mount showing copies of the installed skins",
       [](Scene& s) {
         s.install(s.target);
         for (const char* skin : {"sapphire", "universe", "pink"}) {
           for (const char* kind : {".skn", ".ini"}) {
             const std::string name = std::string("Skin/") + skin + kind;
             writeFile(s.root.file("other/") + name.substr(5), readFile(s.target + name));
           }
         }
         // Byte copies of the installed skins are bound over Skin, so they look installed but sit
         // on another file system; every one of them must stay.
         s.mounts.bind(s.root.file("other"), s.target + "Skin");
         return Run{s.target + "UnQVXT", {}};
       },
       {"home/Nimbo DevoviVuviv Rarud", "home/Nimbo DevoviVuviv Rarud/Skin",
        "home/Nimbo DevoviVuviv Rarud/Skin/sapphire.skn",
        "home/Nimbo DevoviVuviv Rarud/Skin/sapphire.ini",
        "home/Nimbo DevoviVuviv Rarud/Skin/universe.skn",
        "home/Nimbo DevoviVuviv Rarud/Skin/universe.ini",
        "home/Nimbo DevoviVuviv Rarud/Skin/pink.skn", "home/Nimbo DevoviVuviv Rarud/Skin/pink.ini"},
       0,
       "Kept: Skin/pink.ini: \"Skin\" is on another file system",
       expectEntryGone},
      {"a file system the user mounted inside the installation",
       [](Scene& s) {
         s.install(s.target);
         fs::create_directories(s.target + "Skin/mnt");
         // A tmpfs on Skin/mnt holds a copy of an installed skin and a user file; neither is in
         // the manifest, and Skin must stay because it holds mnt.
         s.mounts.tmpfs(s.target + "Skin/mnt", 0);
         writeFile(s.target + "Skin/mnt/sapphire.skn", readFile(s.target + "Skin/sapphire.skn"));
         writeFile(s.target + "Skin/mnt/mine.txt", "the user's");
         return Run{s.target + "UnQVXT", {}};
       },
       {"home/Nimbo DevoviVuviv Rarud", "home/Nimbo DevoviVuviv Rarud/Skin"},
       0,
       "Kept: Skin: it holds what was not installed (mnt)",
       expectEntryGone},
      {"a temporary folder that cannot run programs",
       [](Scene& s) {
         s.install(s.target);
         fs::create_directories(s.paths.temporaryFolder());
         // The temporary folder is mounted noexec so the clean-up program cannot run from it; even
         // so, this row expects every manifest entry gone and the entry removed.
         s.mounts.tmpfs(s.paths.temporaryFolder(), MS_NOEXEC);
         return Run{s.target + "UnQVXT", {}};
       },
       {},
       0,
       "The clean-up program could not start",
       expectEntryGone},
  };
  return kAttacks;
}

// Runs one attack and compares the listings.
void expectOnlyTheInstallationRemoved(const Attack& attack) {
  SCOPED_TRACE(attack.name);
  Scene scene;
  // The case's setup runs first, so the listing and the expected removals see the scene just as
  // the uninstaller will find it.
  const Run run = attack.arrange(scene);
  // The temporary folder is made before the listing, so it appears in both listings and must end
  // up existing and empty.
  fs::create_directories(scene.paths.temporaryFolder());
  const std::map<std::string, std::string> before = listing(scene);
  // The manifest is read before the uninstaller runs, since the uninstaller may delete it.
  std::set<std::string> gone = installedPaths(run.uninstaller);
  // keptInstalled is relative to the root: "home/Nimbo DevoviVuviv Rarud/Skin" becomes root.path()
  // followed by that text.
  for (const std::string& kept : attack.keptInstalled) gone.erase(scene.root.file(kept));
  std::map<std::string, std::string> expected;
  for (const auto& [path, what] : before) {
    if (gone.count(path) == 0) expected[path] = what;
  }

  // The variables are set in this process so the child inherits them through environ, and they are
  // unset again right after the run.
  for (const auto& [name, value] : run.environment) setenv(name.c_str(), value.c_str(), 1);
  const Finished finished = runProgram(scene.root, {run.uninstaller, "--yes"});
  for (const auto& [name, value] : run.environment) unsetenv(name.c_str());
  EXPECT_EQ(finished.exitCode, attack.exitCode) << finished.out << finished.err;
  // The expected line only has to appear somewhere in the output and error taken together.
  EXPECT_NE((finished.out + finished.err).find(attack.said), std::string::npos)
      << finished.out << finished.err;

  // The clean-up program finishes after the uninstaller has ended: its private folder goes last.
  eventually(
      [&] {
        for (const std::string& path : gone) {
          // symlink_status does not follow links, so a dangling link still counts as present.
          if (fs::symlink_status(path).type() != fs::file_type::not_found) return false;
        }
        return fs::is_empty(scene.paths.temporaryFolder());
      },
      std::chrono::seconds(30));
  const std::map<std::string, std::string> after = listing(scene);
  // Every entry that should survive must still be there with the same digest, link destination or
  // folder mark.
  for (const auto& [path, what] : expected) {
    const auto found = after.find(path);
    EXPECT_TRUE(found != after.end() && found->second == what) << "changed or gone: " << path;
  }
  // Nothing may be there that was not expected, which catches entries that should have gone as
  // well as new ones.
  for (const auto& [path, what] : after) {
    EXPECT_EQ(expected.count(path), 1U) << "left or new: " << path;
  }
  // Rows without entry checks leave this null.
  if (attack.entries) attack.entries(scene);
}

class RemovalAttacksTest : public testing::TestWithParam<std::size_t> {};

TEST_P(RemovalAttacksTest, OnlyWhatSetupInstalledIsRemoved) {
  expectOnlyTheInstallationRemoved(attacks()[GetParam()]);
}

// Makes one test per row; the test name keeps letters and digits, turns spaces into underscores
// and drops everything else, so "users' files in Skin, ..." becomes "users_files_in_Skin_...".
INSTANTIATE_TEST_SUITE_P(Attacks, RemovalAttacksTest,
                         testing::Range<std::size_t>(0, attacks().size()),
                         [](const testing::TestParamInfo<std::size_t>& param) {
                           std::string name;
                           for (const char c : std::string(attacks()[param.param].name)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             if (c == ' ') name += '_';
                           }
                           return name;
                         });

}  // namespace
