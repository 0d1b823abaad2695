// nimboss skin, run as a user runs it, on the skins the build draws and on broken skins made
// here.

#include <gtest/gtest.h>

#include <string>

#include "formats/record_file.h"
#include "formats/skin_file.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

// The skin shipped in the build's skin folder, whose path is fixed at compile time.
const std::string kSapphire = std::string(NIMBOSS_SKIN_DIR) + "/sapphire.skn";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SkinCommandTest, ADeliveredSkinListsEveryPictureAndExtractsThem) {
  TempRoot root;
  const Finished finished =
      runProgram(root, {NIMBOSS_PROGRAM, "skin", kSapphire, "--extract", root.file("out")});
  EXPECT_EQ(finished.exitCode, 0) << finished.out << finished.err;
  EXPECT_TRUE(contains(finished.out, "\"ImgBtn0.gif\" offset 0 size ")) << finished.out;
  EXPECT_TRUE(contains(finished.out, ": GIF 64x56\n")) << finished.out;
  EXPECT_TRUE(contains(finished.out, "\"Title1.gif\"")) << finished.out;
  EXPECT_FALSE(contains(finished.out, "missing")) << finished.out;

  // The extracted bytes are exactly the entry's bytes.
  const std::string file = readFile(kSapphire);
  SkinIndex index;
  ASSERT_TRUE(readSkinIndex(file, index));
  // Each extracted file must equal, byte for byte, the bytes that skinEntryBytes finds for the
  // same name in the index.
  for (const std::string& name : skinEntriesAskedFor()) {
    EXPECT_EQ(readFile(root.file("out/" + name)), skinEntryBytes(file, index, name).value())
        << name;
  }
}

TEST(SkinCommandTest, ABrokenSkinNamesEachProblemAndFails) {
  TempRoot root;
  // A real picture taken from the shipped skin, so that the broken skin also holds entries that
  // decode well.
  const std::string picture = [] {
    SkinIndex index;
    const std::string file = readFile(kSapphire);
    EXPECT_TRUE(readSkinIndex(file, index));
    return std::string(skinEntryBytes(file, index, "Img3.gif").value());
  }();
  // Four entries: a non-picture under a name the window needs, a name that climbs out of the
  // folder, and two names that differ only in letter case.
  std::string skin = packSkin({{"ImgBtn0.gif", "plain words, not a picture"},
                               {"../escape.gif", picture},
                               {"img3.GIF", picture},
                               {"IMG3.gif", "shadowed"}})
                         .value();
  const std::string path = root.file("broken.skn");
  writeFile(path, skin.substr(0, skin.size() - 3));  // the last entry now runs past the end
  const Finished finished =
      runProgram(root, {NIMBOSS_PROGRAM, "skin", path, "--extract", root.file("out")});
  EXPECT_EQ(finished.exitCode, 1);
  // Each entry line gives its offset and size, and then the problem found with it.
  EXPECT_TRUE(contains(finished.out, "\"ImgBtn0.gif\" offset 0 size 26: problem: not a picture"))
      << finished.out;
  EXPECT_TRUE(contains(finished.out, "not extracted: the name is not a plain file name"))
      << finished.out;
  EXPECT_TRUE(contains(finished.out, "run past the end")) << finished.out;
  // The fourth entry, IMG3.gif, is marked unused because entry 3 already has the same name in
  // another case.
  EXPECT_TRUE(contains(finished.out, "unused: entry 3 has this name")) << finished.out;
  EXPECT_TRUE(contains(finished.out, "unreadable: \"ImgBtn0.gif\", which the window asks for"))
      << finished.out;
  EXPECT_TRUE(contains(finished.out, "missing: \"ImgBtn1.gif\", which the window asks for"))
      << finished.out;
  // Img3.gif counts as present, because img3.GIF matches it when case is ignored.
  EXPECT_FALSE(contains(finished.out, "\"Img3.gif\", which")) << "found in another case";
  // The escaping name must not be written one level above the extract folder.
  EXPECT_FALSE(fileExists(root.file("escape.gif")));
  // The earlier of the case variants is extracted under its own spelling.
  EXPECT_EQ(readFile(root.file("out/img3.GIF")), picture);
}

TEST(SkinCommandTest, ADirectoryThatCannotBeReadOrNoFileFails) {
  TempRoot root;
  const std::string path = root.file("count.skn");
  // The second record is read as the entry count, so the text "many" stops the read with the error
  // checked below.
  writeFile(path, encodeTextRecord("256").value() + encodeTextRecord("many").value());
  Finished finished = runProgram(root, {NIMBOSS_PROGRAM, "skin", path});
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_TRUE(contains(finished.err, "the entry count \"many\" is not a whole number"))
      << finished.err;
  finished = runProgram(root, {NIMBOSS_PROGRAM, "skin", root.file("none.skn")});
  EXPECT_EQ(finished.exitCode, 1);
  // With no file argument the command exits with 2 and prints its usage.
  finished = runProgram(root, {NIMBOSS_PROGRAM, "skin"});
  EXPECT_EQ(finished.exitCode, 2);
  EXPECT_TRUE(contains(finished.err, "usage: nimboss skin FILE [--extract DIR]"));
}

}  // namespace
