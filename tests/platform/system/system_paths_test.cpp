/*
 * Checks SystemPaths, which derives the home, config, data, store, screen-saver, temporary,
 * desktop, menu and program folders from an Environment of variables and an executable path. Each
 * folder comes out with a trailing '/'. XDG_CONFIG_HOME, XDG_DATA_HOME, TMPDIR and XDG_DESKTOP_DIR
 * are ignored when relative or empty. A non-empty NIMBOSS_ROOT replaces HOME and all of those
 * variables with folders below itself. The desktop folder may also come from user-dirs.dirs,
 * unless XDG_DESKTOP_DIR is set or a root is in use. The last tests cover the process's own
 * environment, replacing the program folder, and ensureFolder.
 */
#include "platform/system/system_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "tests/support/temp_root.h"

namespace {

// Every location of a SystemPaths, for comparing all of them at once.
struct Locations {
  // The eight folders compared here. The program folder is checked separately because it comes
  // from the executable path.
  std::string home, config, data, store, system, temporary, desktop, programsMenu;
  bool operator==(const Locations&) const = default;
};

// Lets gtest print both sides of a failed comparison.
std::ostream& operator<<(std::ostream& out, const Locations& l) {
  return out << "home=" << l.home << " config=" << l.config << " data=" << l.data
             << " store=" << l.store << " system=" << l.system << " temporary=" << l.temporary
             << " desktop=" << l.desktop << " programsMenu=" << l.programsMenu;
}

Locations locationsOf(const SystemPaths& paths) {
  return {paths.homeFolder(),    paths.configFolder(),      paths.dataFolder(),
          paths.storeFolder(),   paths.systemFolder(),      paths.temporaryFolder(),
          paths.desktopFolder(), paths.programsMenuFolder()};
}

// Fake home folders live below a TempRoot, so a stray user-dirs.dirs of the machine can never
// leak in. "@" at the start of a value stands for that temporary folder (no trailing '/').
std::string expand(const std::string& value, const std::string& base) {
  if (value.empty() || value.front() != '@') return value;
  return base + value.substr(1);
}

// The root path without its final '/', so "@/ann" expands with a single separator.
std::string baseOf(const TempRoot& root) {
  return root.path().substr(0, root.path().size() - 1);
}

struct PathsCase {
  const char* name;
  // Variable values, where a leading '@' is expanded as in expected.
  std::map<std::string, std::string> variables;
  // Expected folders in the order of Locations: home, config, data, store, system, temporary,
  // desktop, programs menu.
  Locations expected;
};

class SystemPathsFromEnvironment : public testing::TestWithParam<PathsCase> {};

TEST_P(SystemPathsFromEnvironment, DerivesEveryLocation) {
  TempRoot root;
  const std::string base = baseOf(root);
  Environment environment;
  for (const auto& [key, value] : GetParam().variables) {
    environment.variables[key] = expand(value, base);
  }
  // A fixed executable path, so every case expects the program folder /opt/nimboss/bin/.
  environment.executablePath = "/opt/nimboss/bin/NimboSS";

  const SystemPaths paths = SystemPaths::fromEnvironment(environment);

  const Locations& e = GetParam().expected;
  const Locations expected{expand(e.home, base),    expand(e.config, base),
                           expand(e.data, base),    expand(e.store, base),
                           expand(e.system, base),  expand(e.temporary, base),
                           expand(e.desktop, base), expand(e.programsMenu, base)};
  EXPECT_EQ(locationsOf(paths), expected);
  EXPECT_EQ(paths.programFolder(), "/opt/nimboss/bin/");
}

// Config is HOME/.config/ and data is HOME/.local/share/. Store is config/nimboss/, system is
// data/nimboss/screensavers/, menu is data/applications/, and desktop is HOME/Desktop/. Temporary
// defaults to /tmp/. With NIMBOSS_ROOT=@/root, home becomes @/root/home/ and temporary becomes
// @/root/tmp/, whatever HOME, XDG and TMPDIR say.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemPathsFromEnvironment,
    testing::Values(PathsCase{"HomeOnly",
                              {{"HOME", "@/ann"}},
                              {"@/ann/", "@/ann/.config/", "@/ann/.local/share/",
                               "@/ann/.config/nimboss/", "@/ann/.local/share/nimboss/screensavers/",
                               "/tmp/", "@/ann/Desktop/", "@/ann/.local/share/applications/"}},
                    PathsCase{"HomeWithTrailingSeparator",
                              {{"HOME", "@/ann/"}},
                              {"@/ann/", "@/ann/.config/", "@/ann/.local/share/",
                               "@/ann/.config/nimboss/", "@/ann/.local/share/nimboss/screensavers/",
                               "/tmp/", "@/ann/Desktop/", "@/ann/.local/share/applications/"}},
                    PathsCase{"XdgAndTmpdirHonoured",
                              {{"HOME", "@/ann"},
                               {"XDG_CONFIG_HOME", "@/cfg"},
                               {"XDG_DATA_HOME", "@/data/"},
                               {"TMPDIR", "/var/tmp"},
                               {"XDG_DESKTOP_DIR", "/srv/desk"}},
                              {"@/ann/", "@/cfg/", "@/data/", "@/cfg/nimboss/",
                               "@/data/nimboss/screensavers/", "/var/tmp/", "/srv/desk/",
                               "@/data/applications/"}},
                    PathsCase{"RelativeAndEmptyValuesIgnored",
                              {{"HOME", "@/ann"},
                               {"XDG_CONFIG_HOME", "cfg"},
                               {"XDG_DATA_HOME", ""},
                               {"TMPDIR", "scratch"},
                               {"XDG_DESKTOP_DIR", "desk"}},
                              {"@/ann/", "@/ann/.config/", "@/ann/.local/share/",
                               "@/ann/.config/nimboss/", "@/ann/.local/share/nimboss/screensavers/",
                               "/tmp/", "@/ann/Desktop/", "@/ann/.local/share/applications/"}},
                    PathsCase{"RootMovesEverythingAndIgnoresHomeAndXdg",
                              {{"NIMBOSS_ROOT", "@/root"},
                               {"HOME", "@/ann"},
                               {"XDG_CONFIG_HOME", "@/cfg"},
                               {"XDG_DATA_HOME", "@/data"},
                               {"TMPDIR", "/var/tmp"},
                               {"XDG_DESKTOP_DIR", "/srv/desk"}},
                              {"@/root/home/", "@/root/home/.config/", "@/root/home/.local/share/",
                               "@/root/home/.config/nimboss/",
                               "@/root/home/.local/share/nimboss/screensavers/", "@/root/tmp/",
                               "@/root/home/Desktop/", "@/root/home/.local/share/applications/"}},
                    PathsCase{"RootWithTrailingSeparator",
                              {{"NIMBOSS_ROOT", "@/root/"}},
                              {"@/root/home/", "@/root/home/.config/", "@/root/home/.local/share/",
                               "@/root/home/.config/nimboss/",
                               "@/root/home/.local/share/nimboss/screensavers/", "@/root/tmp/",
                               "@/root/home/Desktop/", "@/root/home/.local/share/applications/"}},
                    PathsCase{"EmptyRootIsNoRoot",
                              {{"NIMBOSS_ROOT", ""}, {"HOME", "@/ann"}},
                              {"@/ann/", "@/ann/.config/", "@/ann/.local/share/",
                               "@/ann/.config/nimboss/", "@/ann/.local/share/nimboss/screensavers/",
                               "/tmp/", "@/ann/Desktop/", "@/ann/.local/share/applications/"}}),
    [](const testing::TestParamInfo<PathsCase>& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------
// The desktop entry of user-dirs.dirs

struct UserDirsCase {
  const char* name;
  // The whole text of user-dirs.dirs.
  const char* fileText;
  const char* expectedBelowHome;  // desktop folder, relative to the fake home
  const char* expectedAbsolute;   // or an absolute answer, when not null
};

class DesktopFromUserDirs : public testing::TestWithParam<UserDirsCase> {};

TEST_P(DesktopFromUserDirs, ReadsTheDesktopEntry) {
  TempRoot root;
  const std::string home = root.file("ann/");
  // The file sits in the default config folder HOME/.config/, since XDG_CONFIG_HOME is unset.
  writeFile(home + ".config/user-dirs.dirs", GetParam().fileText);
  Environment environment;
  environment.variables = {{"HOME", home}};

  const SystemPaths paths = SystemPaths::fromEnvironment(environment);

  // expectedAbsolute, when set, is compared as it is. Otherwise the answer is home plus
  // expectedBelowHome, so "" expects home itself.
  const std::string expected = GetParam().expectedAbsolute != nullptr
                                   ? std::string(GetParam().expectedAbsolute)
                                   : home + GetParam().expectedBelowHome;
  EXPECT_EQ(paths.desktopFolder(), expected);
}

// $HOME in a value becomes the home folder, and only absolute results count. Comments and
// surrounding spaces are skipped, the last entry wins, and \" gives a quote. A relative, unclosed,
// commented-out or absent entry leaves HOME/Desktop/.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopFromUserDirs,
    testing::Values(
        UserDirsCase{"RelativeToHome", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "Schreibtisch/",
                     nullptr},
        UserDirsCase{"CommentsSpacesAndOtherEntries",
                     "# written by the desktop\nXDG_DOWNLOAD_DIR=\"$HOME/dl\"\n"
                     "  XDG_DESKTOP_DIR = \"$HOME/My Desk\"\nXDG_MUSIC_DIR=\"$HOME/m\"\n",
                     "My Desk/", nullptr},
        UserDirsCase{"Absolute", "XDG_DESKTOP_DIR=\"/srv/desk/\"\n", nullptr, "/srv/desk/"},
        UserDirsCase{"HomeItself", "XDG_DESKTOP_DIR=\"$HOME\"\n", "", nullptr},
        UserDirsCase{"LastEntryWins",
                     "XDG_DESKTOP_DIR=\"$HOME/first\"\nXDG_DESKTOP_DIR=\"$HOME/second\"\n",
                     "second/", nullptr},
        UserDirsCase{"EscapedQuote", "XDG_DESKTOP_DIR=\"$HOME/a\\\"b\"\n", "a\"b/", nullptr},
        UserDirsCase{"RelativeValueIgnored", "XDG_DESKTOP_DIR=\"desk\"\n", "Desktop/", nullptr},
        UserDirsCase{"UnclosedQuoteIgnored", "XDG_DESKTOP_DIR=\"$HOME/desk\n", "Desktop/", nullptr},
        UserDirsCase{"CommentedOut", "# XDG_DESKTOP_DIR=\"$HOME/x\"\n", "Desktop/", nullptr},
        UserDirsCase{"OtherEntriesOnly", "XDG_DOWNLOAD_DIR=\"$HOME/dl\"\n", "Desktop/", nullptr}),
    [](const testing::TestParamInfo<UserDirsCase>& param) {
      return std::string(param.param.name);
    });

TEST(SystemPathsTest, DesktopVariableOverridesUserDirs) {
  TempRoot root;
  const std::string home = root.file("ann/");
  writeFile(home + ".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/fromfile\"\n");
  Environment environment;
  environment.variables = {{"HOME", home}, {"XDG_DESKTOP_DIR", root.file("fromvariable")}};

  // The variable wins over the file and gets a trailing '/'.
  EXPECT_EQ(SystemPaths::fromEnvironment(environment).desktopFolder(), root.file("fromvariable/"));
}

TEST(SystemPathsTest, UserDirsIsReadFromTheXdgConfigFolder) {
  TempRoot root;
  writeFile(root.file("cfg/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/here\"\n");
  Environment environment;
  // user-dirs.dirs is found in XDG_CONFIG_HOME rather than HOME/.config, yet $HOME still expands
  // to HOME, giving ann/here/.
  environment.variables = {{"HOME", root.file("ann")}, {"XDG_CONFIG_HOME", root.file("cfg")}};

  EXPECT_EQ(SystemPaths::fromEnvironment(environment).desktopFolder(), root.file("ann/here/"));
}

TEST(SystemPathsTest, UserDirsBelowTheRootIsIgnored) {
  TempRoot root;
  // A user-dirs.dirs in the root's own home config folder is still ignored, so the desktop stays
  // at root/home/Desktop/.
  writeFile(root.file("r/home/.config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/elsewhere\"\n");
  Environment environment;
  environment.variables = {{"NIMBOSS_ROOT", root.file("r")}};

  EXPECT_EQ(SystemPaths::fromEnvironment(environment).desktopFolder(),
            root.file("r/home/Desktop/"));
}

// ---------------------------------------------------------------------------------------------
// The program folder

TEST(SystemPathsTest, ProcessEnvironmentUsesTheRootAndTheRunningExecutable) {
  TempRoot root;  // sets $NIMBOSS_ROOT for this process

  const SystemPaths paths = SystemPaths::fromEnvironment();

  // The running test binary's path; the program folder is everything up to and including its last
  // '/'.
  const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(paths.programFolder(), executable.substr(0, executable.rfind('/') + 1));
  EXPECT_EQ(paths.homeFolder(), root.file("home/"));
  EXPECT_EQ(paths.temporaryFolder(), root.file("tmp/"));
  EXPECT_EQ(paths.storeFolder(), root.file("home/.config/nimboss/"));
}

TEST(SystemPathsTest, WithProgramFolderChangesOnlyTheProgramFolder) {
  Environment environment;
  environment.variables = {{"NIMBOSS_ROOT", "/r"}};
  environment.executablePath = "/opt/a/NimboSS";
  const SystemPaths original = SystemPaths::fromEnvironment(environment);

  // withProgramFolder returns a changed copy. It adds the missing '/' to /srv/build/program and
  // keeps the one already in /x/.
  const SystemPaths moved = original.withProgramFolder("/srv/build/program");

  EXPECT_EQ(moved.programFolder(), "/srv/build/program/");
  EXPECT_EQ(original.programFolder(), "/opt/a/");
  // All eight other folders stay as they were.
  EXPECT_EQ(locationsOf(moved), locationsOf(original));
  EXPECT_EQ(original.withProgramFolder("/x/").programFolder(), "/x/");
}

TEST(SystemPathsTest, AnAbsoluteProgramFolderVariableReplacesTheExecutablesFolder) {
  Environment environment;
  environment.executablePath = "/usr/lib/nimboss/NimboSS";
  environment.variables = {{"HOME", "/home/u"},
                           {"NIMBOSS_PROGRAM_FOLDER", "/home/u/.local/share/nimboss/program"}};
  EXPECT_EQ(SystemPaths::fromEnvironment(environment).programFolder(),
            "/home/u/.local/share/nimboss/program/");
  // A relative value is ignored, and the folder of executablePath, /usr/lib/nimboss/, is used
  // instead.
  environment.variables["NIMBOSS_PROGRAM_FOLDER"] = "relative/program";
  EXPECT_EQ(SystemPaths::fromEnvironment(environment).programFolder(), "/usr/lib/nimboss/");
}

// ---------------------------------------------------------------------------------------------
// ensureFolder

TEST(SystemPathsTest, EnsureFolderCreatesParentsAndAcceptsAnExistingFolder) {
  TempRoot root;
  const std::string folder = root.file("a/b/c/");

  // Creates a, b and c in one call.
  ASSERT_TRUE(ensureFolder(folder).ok());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(ensureFolder(folder).ok());
  // An existing folder given without a trailing '/' is accepted too.
  EXPECT_TRUE(ensureFolder(root.file("a/b")).ok());
}

TEST(SystemPathsTest, EnsureFolderFailsWhenAFileIsInTheWay) {
  TempRoot root;
  writeFile(root.file("plain"), "x");

  const Status onFile = ensureFolder(root.file("plain"));
  EXPECT_FALSE(onFile.ok());
  // The message names the path that is in the way.
  EXPECT_NE(onFile.message().find("plain"), std::string::npos) << onFile.message();
  // A path below a plain file fails as well, since its parent cannot become a folder.
  EXPECT_FALSE(ensureFolder(root.file("plain/below")).ok());
}

}  // namespace
