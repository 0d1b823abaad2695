// The skins the options menu lists, and the large-font rescaling rules.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/logic/control_scale.h"
#include "editor/logic/skin_folder.h"
#include "tests/support/temp_root.h"

namespace {

TEST(SkinFolderTest, ListsEveryEntryEndingInSknWhateverItsCase) {
  TempRoot root;
  const std::string folder = root.file("Skin/");
  for (const char* name : {"sapphire.skn", "Pink.SKN", "sapphire.ini", "notes.txt", "skn"}) {
    writeFile(folder + name, "");
  }
  std::filesystem::create_directories(folder + "old.skn");
  EXPECT_EQ(skinMenuNames(folder), (std::vector<std::string>{"old", "Pink", "sapphire"}));
  EXPECT_TRUE(skinMenuNames(root.file("missing/")).empty());
}

TEST(ControlScaleTest, OnlyScreensThatAreNot96DotsPerInchAreRescaled) {
  EXPECT_FALSE(controlScaleFor(96, 96));
  struct Case {
    double dpiX, dpiY;
    double rx, ry;
    int points;
  };
  const Case cases[] = {
      {120, 120, 0.8, 0.8, 8},
      {144, 144, 2.0 / 3, 2.0 / 3, 7},
      {72, 72, 4.0 / 3, 4.0 / 3, 13},
      {96, 120, 1.0, 0.8, 10},
  };
  for (const Case& c : cases) {
    const auto scale = controlScaleFor(c.dpiX, c.dpiY);
    ASSERT_TRUE(scale) << c.dpiX;
    EXPECT_NEAR(scale->rx, c.rx, 1e-9);
    EXPECT_NEAR(scale->ry, c.ry, 1e-9);
    EXPECT_EQ(scaledFontPoints(*scale), c.points) << c.dpiX;
  }
}

}  // namespace
