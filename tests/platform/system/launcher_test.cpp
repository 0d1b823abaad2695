/*
 * Covers the functions that stand in for Windows shortcuts with desktop launcher files.
 * launcherPath maps a .lnk name to a .desktop name, createLauncher writes a launcher for a target,
 * and launcherTarget reads that target back. Round trips check that names with spaces, quotes,
 * '$', '%', backticks and backslashes come back unchanged. Where desktop-file-validate or gio is
 * available, the tests also check that the desktop accepts and starts the launcher. Other tests
 * cover programs versus documents, replacing a launcher, and a folder that does not exist.
 */
#include "platform/system/launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "tests/support/eventually.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

TEST(LauncherTest, LinkNamesMapToLauncherFiles) {
  const struct {
    const char* link;
    const char* launcher;
  } cases[] = {
      {"/d/Sea.lnk", "/d/Sea.desktop"},         {"/d/Help File.LNK", "/d/Help File.desktop"},
      {"/d/Sea.desktop", "/d/Sea.desktop"},     {"/d/Sea", "/d/Sea.desktop"},
      {"/d/a.lnk.txt", "/d/a.lnk.txt.desktop"},
  };
  // A final .lnk is replaced in any case, and .desktop names stay as they are. Any other name gets
  // .desktop appended, so a.lnk.txt becomes a.lnk.txt.desktop.
  for (const auto& c : cases) EXPECT_EQ(launcherPath(c.link), c.launcher) << c.link;
}

// Targets with every character the launcher rules treat specially start exactly that file,
// and every launcher passes the desktop's own check.
TEST(LauncherTest, TargetsSurviveQuotingAndLaunchersAreValid) {
  TempRoot root;
  // Each name, and its Name line (string values escape the backslash).
  const std::pair<std::string, std::string> names[] = {
      {"plain", "plain"},       {"with blank", "with blank"},        {"dollar$HOME", "dollar$HOME"},
      {"quote\"d", "quote\"d"}, {"back\\slash", "back\\\\slash"},    {"per%cent%f", "per%cent%f"},
      {"tick`s", "tick`s"},     {"semi;colon&amp", "semi;colon&amp"}};
  // The Name line is the link name without .lnk, with only the backslash doubled: back\slash
  // link.lnk gives Name=back\\slash link.
  for (const auto& [name, shownName] : names) {
    const std::string target = root.file("prog folder/" + name);
    writeFile(target, "#!/bin/sh\n");
    // Made runnable so the launcher starts it directly instead of opening it as a document.
    chmod(target.c_str(), 0755);
    const std::string link = root.file("menu/" + name + " link.lnk");
    // Creates the menu folder first, since createLauncher fails when the folder is missing, as
    // UnwritableFolderFails shows.
    writeFile(root.file("menu/.keep"), "");
    ASSERT_TRUE(createLauncher(link, target, "applications-graphics").ok()) << name;
    const std::string file = launcherPath(link);
    EXPECT_EQ(launcherTarget(file), target) << readFile(file);
    EXPECT_NE(readFile(file).find("Name=" + shownName + " link\n"), std::string::npos)
        << readFile(file);
    // The validator check is skipped when desktop-file-validate is not on the path.
    if (toolOnPath("desktop-file-validate", "desktop-file-utils")) {
      const Finished check = runProgram(root, {"desktop-file-validate", file});
      EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    }
  }
}

TEST(LauncherTest, DocumentsOpenThroughTheDesktopAndProgramsStartDirectly) {
  TempRoot root;
  const std::string program = root.file("NimboSS");
  const std::string document = root.file("Help.html");
  writeFile(program, "x");
  chmod(program.c_str(), 0755);
  writeFile(document, "<html></html>");
  ASSERT_TRUE(createLauncher(root.file("a.lnk"), program).ok());
  ASSERT_TRUE(createLauncher(root.file("b.lnk"), document).ok());
  // The runnable target is started directly, while the plain file goes through xdg-open.
  EXPECT_NE(readFile(root.file("a.desktop")).find("Exec=" + program + "\n"), std::string::npos);
  EXPECT_NE(readFile(root.file("b.desktop")).find("Exec=xdg-open " + document + "\n"),
            std::string::npos);
  EXPECT_EQ(launcherTarget(root.file("b.desktop")), document);
  // No Icon line is written when no icon name is given.
  EXPECT_EQ(readFile(root.file("a.desktop")).find("Icon="), std::string::npos);
  // Replacing keeps one launcher, and no temporary file is left beside it.
  ASSERT_TRUE(createLauncher(root.file("a.lnk"), document).ok());
  EXPECT_EQ(launcherTarget(root.file("a.desktop")), document);
  EXPECT_FALSE(fileExists(root.file("a.desktop.part")));
}

// GLib starts the launcher of a program in a folder whose name holds '%' and other characters
// the launcher rules reserve, and the program receives nothing it did not ask for.
TEST(LauncherTest, TheDesktopStartsProgramsInFoldersWithReservedCharacters) {
  // Unlike the validator check above, this test fails rather than skips when gio is missing.
  ASSERT_TRUE(onPath("gio")) << "gio (libglib2.0-bin) starts launchers as the desktop does";
  // Each folder holds '%', which Exec lines reserve for field codes such as %f, plus shell
  // characters. A quoting error would therefore change the path or add arguments.
  for (const std::string folder : {"100% mine", "per%%cent %f", "$dollar `tick` \\back"}) {
    TempRoot root;
    const std::string program = root.file(folder + "/NimboSS");
    const std::string marker = root.file("started");
    // The script writes its own path and its argument count to the marker file.
    writeFile(program, "#!/bin/sh\nprintf '%s|%s\\n' \"$0\" \"$#\" > \"" + marker + "\"\n");
    chmod(program.c_str(), 0755);
    const std::string link = root.file("menu/Editor.lnk");
    writeFile(root.file("menu/.keep"), "");
    ASSERT_TRUE(createLauncher(link, program, "applications-graphics", "Graphics;").ok());
    const std::string text = readFile(launcherPath(link));
    EXPECT_NE(text.find("Categories=Graphics;\n"), std::string::npos) << text;
    EXPECT_EQ(launcherTarget(launcherPath(link)), program) << text;
    const Finished check = runProgram(root, {"desktop-file-validate", launcherPath(link)});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

    const Finished launched = runProgram(root, {"gio", "launch", launcherPath(link)});
    EXPECT_EQ(launched.exitCode, 0) << folder << ": " << launched.err << text;
    // gio may return before the program has run, so the test polls for the marker for up to 30
    // seconds.
    EXPECT_TRUE(eventually([&] { return fileExists(marker) && !readFile(marker).empty(); },
                           std::chrono::seconds(30)))
        << folder;
    // A count of 0 shows that no field code expanded into an argument.
    EXPECT_EQ(readFile(marker), program + "|0\n") << folder;
  }
}

TEST(LauncherTest, UnwritableFolderFails) {
  TempRoot root;
  const Status made = createLauncher(root.file("no such folder/a.lnk"), root.file("x"));
  EXPECT_FALSE(made.ok());
  // The error names the launcher file that could not be written.
  EXPECT_NE(made.message().find("a.desktop"), std::string::npos) << made.message();
}

}  // namespace
