/*
 * Checks ScreenSaverIntegration, which records the chosen screen saver in the KeyValueStore. Where
 * xscreensaver is in use, it also lists the saver in the user's .xscreensaver file. The command
 * written there quotes the saver path for the shell. The table test walks three combinations of an
 * existing file and an installed xscreensaver, then checks that forget undoes both the store entry
 * and the program line.
 */
#include "platform/system/screen_saver_integration.h"

#include <gtest/gtest.h>

#include "platform/system/xscreensaver_config.h"
#include "tests/support/temp_root.h"

namespace {

using XScreensaver = ScreenSaverIntegration::XScreensaver;

TEST(ScreenSaverIntegrationTest, QuotesThePathSoNoNameRunsAnythingElse) {
  // The path is put in single quotes. An embedded quote becomes '\'' to close, escape and reopen
  // the quoting, so ';', '$' and backticks stay literal.
  EXPECT_EQ(ScreenSaverIntegration::xscreensaverCommand("/s/Sea.Scr"), "'/s/Sea.Scr' -root");
  EXPECT_EQ(ScreenSaverIntegration::xscreensaverCommand("/s/It's; rm -rf $HOME `x`.Scr"),
            "'/s/It'\\''s; rm -rf $HOME `x`.Scr' -root");
}

TEST(ScreenSaverIntegrationTest, RecordsTheCurrentSaverAndTouchesXScreensaverOnlyWhereUsed) {
  struct Case {
    bool fileExists;
    XScreensaver installed;
    bool expectEntry;
  };
  // The file is written only when it already exists or xscreensaver is installed. With neither,
  // only the store entry is made.
  for (const Case& c :
       {Case{false, XScreensaver::NotInstalled, false}, Case{false, XScreensaver::Installed, true},
        Case{true, XScreensaver::NotInstalled, true}}) {
    TempRoot root;
    const SystemPaths paths = SystemPaths::fromEnvironment();
    KeyValueStore store = KeyValueStore::of(paths);
    ScreenSaverIntegration integration(paths, store, c.installed);
    const std::string file = paths.homeFolder() + ".xscreensaver";
    // An existing config with one program, maze, written in the file's continued-line form.
    if (c.fileExists) writeFile(file, "mode:\t\trandom\nprograms:\t\\\n\t\tmaze -root\t\\n\\\n\n");
    const std::string saver = paths.systemFolder() + "Sea.Scr";

    ASSERT_TRUE(integration.makeCurrent(saver, "Sea").ok());
    EXPECT_EQ(store.value(kCurrentScreenSaverKey, kCurrentScreenSaverValue)->value_or(""), saver);
    EXPECT_EQ(fileExists(file), c.expectEntry);
    if (!c.expectEntry) continue;
    const XScreensaverConfig config(readFile(file));
    const std::vector<std::string> programs = config.programs();
    ASSERT_FALSE(programs.empty());
    // The new entry is appended last as the quoted display name, a tab and the command. selected
    // then holds its index, for example 1 when maze comes first.
    EXPECT_EQ(programs.back(), "\"Sea\"\t'" + saver + "' -root");
    EXPECT_EQ(config.setting("selected").value_or("?"), std::to_string(programs.size() - 1));
    if (c.fileExists) {
      EXPECT_EQ(programs.front(), "maze -root");
    }

    ASSERT_TRUE(integration.forget(saver).ok());
    EXPECT_FALSE(store.value(kCurrentScreenSaverKey, kCurrentScreenSaverValue)->has_value());
    // forget removes exactly one program line and leaves the others.
    EXPECT_EQ(XScreensaverConfig(readFile(file)).programs().size(), programs.size() - 1);
  }
}

TEST(ScreenSaverIntegrationTest, ThereAreNoDisplaySettingsWindowsToClose) {
  TempRoot root;
  const SystemPaths paths = SystemPaths::fromEnvironment();
  KeyValueStore store = KeyValueStore::of(paths);
  const ScreenSaverIntegration integration(paths, store, XScreensaver::NotInstalled);
  // Here closeDisplayProperties reports zero windows closed.
  EXPECT_EQ(integration.closeDisplayProperties(), 0);
}

}  // namespace
