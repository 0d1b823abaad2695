// The skin file reader and writer on skins made in the test, whole and broken.

#include "formats/skin_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/record_file.h"
#include "tests/support/temp_root.h"

namespace {

// A skin file whose directory holds exactly `records` (texts, from record 1) followed by `data`.
std::string skinOf(const std::vector<std::string>& records, const std::string& data) {
  // Each text becomes one record through encodeTextRecord, and the data follows the last record
  // directly.
  std::string file;
  for (const std::string& text : records) file += encodeTextRecord(text).value();
  return file + data;
}

// packSkin writes H, the count, then the names, offsets and sizes, one record each: three entries
// take 2 + 3 * 3 = 11 records, so data starts at 11 * kRecordBytes. Offsets count from there, 0, 5
// and 16 for sizes 5, 11 and 0. Names match ignoring case but otherwise exactly, so a trailing
// blank misses.
TEST(SkinFileTest, PackedEntriesReadBackByNameInAnyCase) {
  const std::string packed =
      packSkin({{"ImgBtn3.gif", "third"}, {"Title1.gif", "title bytes"}, {"empty.gif", ""}})
          .value();
  SkinIndex index;
  ASSERT_TRUE(readSkinIndex(packed, index));
  EXPECT_EQ(index.H, std::to_string(11 * kRecordBytes));
  EXPECT_EQ(index.names, (std::vector<std::string>{"ImgBtn3.gif", "Title1.gif", "empty.gif"}));
  EXPECT_EQ(index.offsets, (std::vector<std::string>{"0", "5", "16"}));
  EXPECT_EQ(index.sizes, (std::vector<std::string>{"5", "11", "0"}));
  EXPECT_EQ(skinEntryBytes(packed, index, "imgbtn3.GIF").value(), "third");
  EXPECT_EQ(skinEntryBytes(packed, index, "TITLE1.gif").value(), "title bytes");
  EXPECT_FALSE(skinEntryBytes(packed, index, "ImgBtn4.gif"));
  EXPECT_FALSE(skinEntryBytes(packed, index, "ImgBtn3.gif "));
}

// Entry 0 lies at offset 3, so the lookup yields "two" and not the "one" at offset 0.
TEST(SkinFileTest, OfTwoEntriesWithOneNameTheLowerIndexServes) {
  // Entries may lie in any order in the data area.
  const std::string file =
      skinOf({"1024", "2", "logo.gif", "LOGO.GIF", "3", "0", "3", "3"}, "onetwo");
  SkinIndex index;
  ASSERT_TRUE(readSkinIndex(file, index));
  EXPECT_EQ(findSkinEntry(index, "Logo.gif"), 0u);
  EXPECT_EQ(skinEntryBytes(file, index, "logo.gif").value(), "two");
}

TEST(SkinFileTest, BlanksAroundTheCountAreIgnored) {
  const std::string file = skinOf({"640", "  1 ", "a.gif", "0", "2"}, "ok");
  SkinIndex index;
  ASSERT_TRUE(readSkinIndex(file, index));
  EXPECT_EQ(skinEntryBytes(file, index, "A.GIF").value(), "ok");
}

// A directory whose count is not usable keeps the entries read before; H and N are replaced.
TEST(SkinFileTest, ACountThatIsNotUsableLeavesTheEntriesAsTheyWere) {
  const std::string good = packSkin({{"keep.gif", "k"}}).value();
  struct Case {
    const char* what;
    std::string count;
  };
  const Case cases[] = {{"letters", "two"},
                        {"negative", "-1"},
                        {"empty", ""},
                        {"past 32 bits", "99999999999"},
                        {"more than the file holds", "40"},
                        {"huge", "2147483647"}};
  // Each case reads a good index first, then a two-record directory with a bad count: the read
  // fails, N keeps the raw count text and names still hold the earlier entry.
  for (const Case& c : cases) {
    SkinIndex index;
    ASSERT_TRUE(readSkinIndex(good, index));
    const Status read = readSkinIndex(skinOf({"256", c.count}, ""), index);
    EXPECT_FALSE(read) << c.what;
    EXPECT_EQ(index.N, c.count) << c.what;
    EXPECT_EQ(index.names, std::vector<std::string>{"keep.gif"}) << c.what;
  }
}

TEST(SkinFileTest, AnUnreadableRecordStopsTheReadWithTheListsFilledSoFar) {
  std::string file = skinOf({"1024", "2", "a.gif", "b.gif", "0", "1"}, "");
  // Record 7, the first size, claims more text than a record holds.
  std::string bad(kRecordBytes, '\0');
  bad[0] = static_cast<char>(200);
  file += bad + skinOf({"1"}, "");
  SkinIndex index;
  EXPECT_FALSE(readSkinIndex(file, index));
  EXPECT_EQ(index.names, (std::vector<std::string>{"a.gif", "b.gif"}));
  EXPECT_EQ(index.offsets, (std::vector<std::string>{"0", "1"}));
  // The size list already has an empty slot per counted entry when the bad record stops the read.
  EXPECT_EQ(index.sizes, (std::vector<std::string>{"", ""}));
}

TEST(SkinFileTest, AnEntryWhoseBytesCannotBeFoundGivesNothingAndSparesTheOthers) {
  struct Case {
    const char* what;
    std::string h, offset, size;
  };
  const Case cases[] = {
      {"size past the end", "1024", "0", "100"}, {"offset past the end", "1024", "50", "1"},
      {"start past the end", "5000", "0", "1"},  {"offset not a number", "1024", "x", "1"},
      {"negative size", "1024", "0", "-1"},      {"start not a number", "lots", "0", "1"},
  };
  // readSkinIndex accepts every case; the fault shows only when bad.gif is looked up, while
  // good.gif, offset 3 and size 4 in "xxxgood", still reads "good" where H is 1024.
  for (const Case& c : cases) {
    const std::string file =
        skinOf({c.h, "2", "bad.gif", "good.gif", c.offset, "3", c.size, "4"}, "xxxgood");
    SkinIndex index;
    ASSERT_TRUE(readSkinIndex(file, index)) << c.what;
    EXPECT_FALSE(skinEntryBytes(file, index, "bad.gif")) << c.what;
    if (c.h == "1024") {
      EXPECT_EQ(skinEntryBytes(file, index, "good.gif").value(), "good") << c.what;
    }
  }
}

TEST(SkinFileTest, TruncatedFilesNeverReadPastTheirEnd) {
  const std::string whole = packSkin({{"a.gif", "aaaa"}, {"b.gif", "bbbbbbbb"}}).value();
  // Every prefix of a valid skin, the empty one included, is read, and any entry found must end
  // inside the cut bytes.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::string cut = whole.substr(0, length);
    SkinIndex index;
    (void)readSkinIndex(cut, index);
    for (const char* name : {"a.gif", "b.gif"}) {
      const Result<std::string_view> bytes = skinEntryBytes(cut, index, name);
      if (bytes) {
        EXPECT_LE(bytes->data() + bytes->size(), cut.data() + cut.size());
      }
    }
  }
}

TEST(SkinFileTest, TheFileReaderFollowsTheSameRules) {
  TempRoot root;
  const std::string path = root.file("test.skn");
  writeFile(path, packSkin({{"Img0.gif", "left"}, {"Img1.gif", "bottom"}}).value());
  SkinIndex index;
  ASSERT_TRUE(readSkinIndexFile(path, index));
  EXPECT_EQ(readSkinEntry(path, index, "IMG1.GIF").value(), "bottom");
  EXPECT_FALSE(readSkinEntry(path, index, "Img2.gif"));

  EXPECT_FALSE(readSkinIndexFile(root.file("missing.skn"), index));
  EXPECT_EQ(index.names, (std::vector<std::string>{"Img0.gif", "Img1.gif"}))
      << "a file that cannot be opened leaves the index as it was";
  // readSkinEntry reads the file again on each call with the index it is given, so once the file
  // holds five bytes the old index no longer reaches Img0.gif.
  writeFile(path, "short");
  EXPECT_FALSE(readSkinEntry(path, index, "Img0.gif")) << "the entry now lies past the end";
}

// A 126-character name fits in its record; 127 characters do not.
TEST(SkinFileTest, ANameTooLongForARecordIsRefused) {
  EXPECT_FALSE(packSkin({{std::string(127, 'n'), "x"}}));
  EXPECT_TRUE(packSkin({{std::string(126, 'n'), "x"}}));
}

TEST(SkinFileTest, TheWindowAsksForEveryButtonButTheHiddenOneAndThePressedPicturesLast) {
  const std::vector<std::string> names = skinEntriesAskedFor();
  // 19 + 6 + 5 + 3 = 33 names in all.
  ASSERT_EQ(names.size(), 19u + 6 + 5 + 3);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ImgBtn17.gif"), 0);
  EXPECT_EQ(names.front(), "ImgBtn0.gif");
  EXPECT_EQ(names[names.size() - 3], "Img6.gif");
  EXPECT_EQ(names.back(), "Img8.gif");
}

}  // namespace
