/*
 * Tests reading and editing an xscreensaver settings text through XScreensaverConfig. The class is
 * built from existing file text or from nothing, exposes the entries of the multi-line `programs`
 * list and single settings, and is edited by `selectProgram` and `removeProgram`. The resulting
 * `text()` can be parsed again. The tests check that adding, reselecting and removing an entry
 * keep the other entries and settings intact, and that the `selected` index and `mode` follow the
 * change.
 */
#include "platform/system/xscreensaver_config.h"

#include <gtest/gtest.h>

namespace {

// A settings file as xscreensaver writes it, with a disabled entry and a GL entry.
const std::string kExisting =
    "# XScreenSaver Preferences File\n"
    "timeout:\t0:10:00\n"
    "mode:\t\trandom\n"
    "selected:\t1\n"
    "\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
    "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
    "-\t\t\t\txflame -root\t\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerHysteresis: 10\n";

// Entries are matched by this command, so every test selects and removes with the same string.
const std::string kCommand = "'/home/u/.local/share/nimboss/screensavers/Sea.Scr' -root";

TEST(XScreensaverConfigTest, ReadsTheEntriesOfTheProgramsList) {
  const XScreensaverConfig config(kExisting);
  // Entries come back without the leading whitespace and the line-continuation escapes, but the
  // "GL:" and "-" markers stay.
  EXPECT_EQ(config.programs(),
            (std::vector<std::string>{"maze -root", "GL: \t\t\t\tsuperquadrics -root",
                                      "-\t\t\t\txflame -root"}));
  EXPECT_EQ(config.setting("mode").value_or("?"), "random");
  // programCommandOf strips the markers, surrounding whitespace and a quoted display name, leaving
  // only the command.
  EXPECT_EQ(programCommandOf("  GL: \t\"Super\" superquadrics -root"), "superquadrics -root");
  EXPECT_EQ(programCommandOf("-\txflame -root"), "xflame -root");
}

TEST(XScreensaverConfigTest, AddsTheSaverSelectsItAndKeepsEverythingElse) {
  XScreensaverConfig config(kExisting);
  ASSERT_TRUE(config.selectProgram("Sea", kCommand).ok());
  const std::vector<std::string> programs = config.programs();
  ASSERT_EQ(programs.size(), 4u);
  // A new entry is appended as the quoted name, a tab and the command.
  EXPECT_EQ(programs[3], "\"Sea\"\t" + kCommand);
  EXPECT_EQ(programs[0], "maze -root");
  EXPECT_EQ(programs[2], "-\t\t\t\txflame -root");
  // `selected` is the zero-based index of the entry, 3 after the three existing ones; mode becomes
  // "one" so only that entry runs.
  EXPECT_EQ(config.setting("selected").value_or("?"), "3");
  EXPECT_EQ(config.setting("mode").value_or("?"), "one");
  EXPECT_EQ(config.setting("timeout").value_or("?"), "0:10:00");
  EXPECT_EQ(config.setting("pointerHysteresis").value_or("?"), "10");

  // Selecting it again updates the same entry instead of adding another.
  ASSERT_TRUE(config.selectProgram("Sea again", kCommand).ok());
  EXPECT_EQ(config.programs().size(), 4u);
  EXPECT_EQ(config.programs()[3], "\"Sea again\"\t" + kCommand);
  EXPECT_EQ(config.setting("selected").value_or("?"), "3");
}

TEST(XScreensaverConfigTest, StartsAFileThatDoesNotExistYet) {
  // A default-constructed config starts with empty text, as if no settings file existed.
  XScreensaverConfig config;
  ASSERT_TRUE(config.selectProgram("Sea", kCommand).ok());
  EXPECT_EQ(config.programs(), std::vector<std::string>{"\"Sea\"\t" + kCommand});
  EXPECT_EQ(config.setting("selected").value_or("?"), "0");
  EXPECT_EQ(config.setting("mode").value_or("?"), "one");
}

TEST(XScreensaverConfigTest, RemovingTheSaverKeepsTheOthersAndTheirSelection) {
  XScreensaverConfig config(kExisting);
  ASSERT_TRUE(config.selectProgram("Sea", kCommand).ok());
  // Moving the selection to an entry after ours shows that removal shifts it back.
  XScreensaverConfig moved(config.text());
  ASSERT_TRUE(moved.selectProgram("Other", "other -root").ok());
  // "Other" lands after "Sea", at index 4.
  EXPECT_EQ(moved.setting("selected").value_or("?"), "4");
  ASSERT_TRUE(moved.removeProgram(kCommand));
  EXPECT_EQ(moved.programs().size(), 4u);
  // Removing the entry before the selected one shifts `selected` from 4 down to 3, so it still
  // points at "Other".
  EXPECT_EQ(moved.setting("selected").value_or("?"), "3");
  EXPECT_EQ(moved.setting("mode").value_or("?"), "one");

  // Removing the selected one leaves no screen saver chosen.
  ASSERT_TRUE(config.removeProgram(kCommand));
  EXPECT_EQ(config.programs().size(), 3u);
  // With the selected entry gone there is nothing left to run alone, so mode turns to "blank".
  EXPECT_EQ(config.setting("mode").value_or("?"), "blank");
  // A second removal finds no matching command and reports false.
  EXPECT_FALSE(config.removeProgram(kCommand));
}

TEST(XScreensaverConfigTest, RefusesLineBreaksAndEscapesBackslashes) {
  XScreensaverConfig config;
  // A name containing a newline could inject an extra setting line, so it is refused and the text
  // stays empty.
  EXPECT_FALSE(config.selectProgram("Sea\nmode: random", kCommand).ok());
  EXPECT_EQ(config.text(), "");
  ASSERT_TRUE(config.selectProgram("Back\\slash", "'/a\\b' -root").ok());
  // A backslash is dropped from the name but doubled in the command.
  EXPECT_EQ(config.programs(), std::vector<std::string>{"\"Backslash\"\t'/a\\\\b' -root"});
}

}  // namespace
