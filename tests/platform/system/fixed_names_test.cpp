/*
 * Checks resolveFixedName and fileExistsIgnoringCase, which look up a relative name below a folder
 * while ignoring ASCII letter case and taking either '/' or '\' as separator. The parameterised
 * cases build one fixed layout and compare the resolved path with the spelling found on disk.
 * Segments with no match keep the spelling asked for, as with Skin/missing.ini and Nothing/SKIN/x.
 * The other tests pin down the choice among several case variants, a folder given without a
 * trailing separator, and non-ASCII letters.
 */
#include "platform/system/fixed_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_root.h"

namespace {

// A small program folder as the product lays it out, in one particular spelling.
void makeProgramFolder(const TempRoot& root) {
  writeFile(root.file("ZORuva.Bfq"), "player");
  writeFile(root.file("Skin/sapphire.skn"), "skin");
  writeFile(root.file("Skin/sapphire.ini"), "ini");
  std::filesystem::create_directories(root.file("temp"));
}

// One lookup: the name as asked, with either separator, and the path expected below the root,
// written with '/'.
struct NameCase {
  const char* relative;
  const char* expected;  // below the program folder
};

class ResolveFixedName : public testing::TestWithParam<NameCase> {};

TEST_P(ResolveFixedName, FindsTheExistingSpelling) {
  TempRoot root;
  makeProgramFolder(root);

  EXPECT_EQ(resolveFixedName(root.path(), GetParam().relative), root.file(GetParam().expected));
}

// TEMP\Skin.ini folds only the existing folder temp and keeps Skin.ini as asked, because nothing
// below temp matches it. Leading and doubled backslashes are dropped, so \skin\\sapphire.skn still
// finds Skin/sapphire.skn.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveFixedName,
    testing::Values(NameCase{"ZORuva.Bfq", "ZORuva.Bfq"},  // exact
                    NameCase{"ZOruva.Bfq", "ZORuva.Bfq"}, NameCase{"zoruva.bfq", "ZORuva.Bfq"},
                    NameCase{"skin\\Sapphire.SKN", "Skin/sapphire.skn"},
                    NameCase{"SKIN/sapphire.Ini", "Skin/sapphire.ini"}, NameCase{"skin\\", "Skin/"},
                    NameCase{"Skin\\missing.ini", "Skin/missing.ini"},
                    NameCase{"TEMP\\Skin.ini", "temp/Skin.ini"},
                    NameCase{"Nothing\\SKIN\\x", "Nothing/SKIN/x"},
                    NameCase{"\\skin\\\\sapphire.skn", "Skin/sapphire.skn"}, NameCase{"", ""}));

// Three folders that differ only in case can exist side by side on a case-sensitive file system.
// For sKin/A, SKIN wins over Skin and skin because 'K' (0x4B) sorts before 'k' (0x6B) at the
// second byte.
TEST(FixedNamesTest, ExactSpellingWinsOverOtherCases) {
  TempRoot root;
  writeFile(root.file("both/skin/a"), "lower");
  writeFile(root.file("both/Skin/a"), "capital");
  writeFile(root.file("both/SKIN/a"), "upper");

  EXPECT_EQ(resolveFixedName(root.file("both"), "skin/a"), root.file("both/skin/a"));
  EXPECT_EQ(resolveFixedName(root.file("both"), "Skin/a"), root.file("both/Skin/a"));
  EXPECT_EQ(resolveFixedName(root.file("both"), "SKIN/a"), root.file("both/SKIN/a"));
  // No exact match: the smallest of the matching names, whatever the listing order.
  EXPECT_EQ(resolveFixedName(root.file("both"), "sKin/A"), root.file("both/SKIN/a"));
}

TEST(FixedNamesTest, FolderWithoutTrailingSeparator) {
  TempRoot root;
  makeProgramFolder(root);
  // Drops the final '/' of the root path, so the lookup has to add the separator itself.
  const std::string folder = root.path().substr(0, root.path().size() - 1);

  EXPECT_EQ(resolveFixedName(folder, "zoruva.BFQ"), root.file("ZORuva.Bfq"));
}

TEST(FixedNamesTest, NonAsciiLettersAreComparedExactly) {
  TempRoot root;
  writeFile(root.file("\xC3\xA9t\xC3\xA9"), "summer");  // "été"

  // Only ASCII letters fold: "ÉTÉ" is another name than "été", while "éTé" finds it.
  EXPECT_EQ(resolveFixedName(root.path(), "\xC3\x89T\xC3\x89"), root.file("\xC3\x89T\xC3\x89"));
  EXPECT_EQ(resolveFixedName(root.path(), "\xC3\xA9T\xC3\xA9"), root.file("\xC3\xA9t\xC3\xA9"));
}

TEST(FixedNamesTest, ExistsIgnoringCase) {
  TempRoot root;
  makeProgramFolder(root);

  EXPECT_TRUE(fileExistsIgnoringCase(root.path(), "zoruva.bfq"));
  EXPECT_TRUE(fileExistsIgnoringCase(root.path(), "SKIN\\SAPPHIRE.SKN"));
  // Temp matches the folder temp, so folders count as existing too.
  EXPECT_TRUE(fileExistsIgnoringCase(root.path(), "Temp"));
  // universe.skn is reported absent even though its folder Skin matches.
  EXPECT_FALSE(fileExistsIgnoringCase(root.path(), "Skin\\universe.skn"));
  EXPECT_FALSE(fileExistsIgnoringCase(root.path(), "Help.chm"));
}

}  // namespace
