/*
 * Tests that settings are written as numbered 128-byte records, with record N starting at byte
 * (N-1)*128 and each record holding one value as text. A parameterised suite builds a project in
 * BuilderFixture, gathers the options, collects the media from the local file system and writes
 * the file. It then checks chosen records, the file length and the records left as zeros. The
 * other tests check the order settingsRecords yields values in, the Paths form, the raw selection
 * records, offsets around a zero-length file and the packaged entry text.
 */
#include "formats/settings_record_file.h"

#include <gtest/gtest.h>

#include <map>

#include "builder/media_collection.h"
#include "formats/selection_string.h"
#include "platform/system/local_file_system.h"
#include "tests/builder/builder_fixture.h"
#include "tests/support/record_text.h"

namespace {

// One row of the layout table: the inputs that differ between cases and the text expected in
// chosen records; name also becomes the test's name suffix.
struct LayoutCase {
  const char* name;
  // A nonzero length adds a picture background of that many bytes, packed before the images: with
  // 700 the offsets in records 44 to 46 become 700, 1700 and 3700 instead of 0, 1000 and 3000.
  std::size_t backgroundLength;  // 0: solid background
  bool withMusic;
  SettingsForm form;
  const char* phraseText;
  // The last phrase ends the file. Media entries start at record 41, then come one offset per
  // entry, the captions, positions and masks of the images, and then the phrases. Three entries
  // and two images put the phrases at 53 to 55, and two entries start them at 51.
  int records;  // the file is this many records long
  std::map<int, std::string> expected;
};

class SettingsLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(SettingsLayout, WritesTheRecordMap) {
  const LayoutCase& c = GetParam();
  BuilderFixture f;
  const std::string a = f.media("a.jpg", 1000, 1);
  const std::string b = f.media("b.bmp", 2000, 2);
  ASSERT_TRUE(f.project.addImage(a));
  // The music is added between the two images, yet its entry follows both in records 41 to 43 and
  // its offset comes after theirs: 1000 + 2000 = 3000.
  if (c.withMusic) f.project.addMusic(f.media("s.mp3", 500, 3));
  ASSERT_TRUE(f.project.addImage(b));
  // Image ordinals count images only, from 1; with three entries the two positions land in records
  // 49 and 50 and the two masks in 51 and 52.
  f.project.setImageSettings(1, "First", kTopLeft, 2);
  f.project.setImageSettings(2, "Second", kCenter, 7);
  if (c.backgroundLength > 0) {
    f.project.Background = BackgroundKind::Picture;
    f.project.BackgroundPicture = f.media("bg.jpg", c.backgroundLength, 4);
  }
  f.options.phraseText = c.phraseText;
  f.project.GatherOptions(f.options);

  LocalFileSystem files;
  Result<MediaCollection> media = collectMedia(f.project, files);
  ASSERT_TRUE(media.ok()) << media.message();
  const std::string out = f.root.file("out.set");
  ASSERT_TRUE(WriteSettingsRecordFile(files, out, f.project, *media, c.form).ok());

  const std::string bytes = readFile(out);
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(c.records) * 128);
  for (const auto& [record, text] : c.expected) {
    EXPECT_EQ(recordText(bytes, record), text) << "record " << record;
  }
  // Records that are never written are zeros through and through.
  for (int record : {4, 10, 15, 18, 19, 20, 24, 32, 33, 34, 35, 36, 37, 38, 39, 40}) {
    EXPECT_EQ(bytes.substr(static_cast<std::size_t>(record - 1) * 128, 128), std::string(128, '\0'))
        << "record " << record;
  }
}

// Records whose text no case changes; with copies them into every case's map.
const std::map<int, std::string> kCommon = {
    {1, "Version 2.6"}, {5, "Tahoma"}, {6, "24"},        {7, "16777215"}, {8, "0"},
    {9, "0"},           {13, "2"},     {14, "3"},        {16, "0"},       {17, "100"},
    {22, "7"},          {23, "4"},     {26, "16711680"}, {27, "0"},       {31, "0"}};

// emplace never replaces a key already present, so a case's own value for a record wins over the
// shared one.
std::map<int, std::string> with(std::map<int, std::string> specific) {
  for (const auto& [record, text] : kCommon) specific.emplace(record, text);
  return specific;
}

// Record 2 holds the total packed bytes: 1000 + 2000 + 500 = 3500, or 4200 with a 700-byte
// background. Record 3 is 40 plus the entry count, records 11 and 12 count images and music,
// record 21 counts phrases, and record 25 goes from 1 to 3 with a picture. A trailing \r\n yields
// an empty third phrase, and the Paths form writes 0 in record 2 and empty offsets. The lambda
// makes each name a test suffix, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLayout,
    testing::Values(
        LayoutCase{
            "TwoImagesAndMusic", 0, true, SettingsForm::Packaged, "One\r\nTwo\r\nThree", 55,
            with({{2, "3500"}, {3, "43"},    {11, "2"},       {12, "1"},       {21, "3"},
                  {25, "1"},   {30, "0"},    {41, "jpg1000"}, {42, "bmp2000"}, {43, "mp3500"},
                  {44, "0"},   {45, "1000"}, {46, "3000"},    {47, "First"},   {48, "Second"},
                  {49, "1"},   {50, "6"},    {51, "2"},       {52, "7"},       {53, "One"},
                  {54, "Two"}, {55, "Three"}})},
        LayoutCase{"PictureBackground", 700, true, SettingsForm::Packaged, "One\r\nTwo\r\nThree",
                   55,
                   with({{2, "4200"},
                         {25, "3"},
                         {30, "jpg700"},
                         {41, "jpg1000"},
                         {44, "700"},
                         {45, "1700"},
                         {46, "3700"}})},
        LayoutCase{"NoMusic", 0, false, SettingsForm::Packaged, "Only", 51,
                   with({{2, "3000"},
                         {3, "42"},
                         {12, "0"},
                         {21, "1"},
                         {41, "jpg1000"},
                         {42, "bmp2000"},
                         {43, "0"},
                         {44, "1000"},
                         {45, "First"},
                         {46, "Second"},
                         {51, "Only"}})},
        LayoutCase{"DefaultPhrasesGiveThree", 0, false, SettingsForm::Packaged,
                   "Nimbo DevoviVuviv Rarud\r\nCreate Professional Screen Savers\r\n", 53,
                   with({{21, "3"},
                         {51, "Nimbo DevoviVuviv Rarud"},
                         {52, "Create Professional Screen Savers"},
                         {53, ""}})},
        LayoutCase{
            "InstallModeHoldsPaths", 700, true, SettingsForm::Paths, "One", 53,
            with({{2, "0"}, {3, "43"}, {44, ""}, {45, ""}, {46, ""}, {47, "First"}, {53, "One"}})}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return param.param.name; });

// With SettingsForm::Paths, records 30 and 41 to 43 hold the full paths instead of extension and
// size.
TEST(SettingsRecordFileTest, InstallModeEntriesAreTheFullPaths) {
  BuilderFixture f;
  const std::string a = f.media("a.jpg", 10, 1);
  const std::string s = f.media("s.mp3", 20, 3);
  const std::string b = f.media("b.bmp", 30, 2);
  f.project.addImage(a);
  f.project.addMusic(s);
  f.project.addImage(b);
  f.project.Background = BackgroundKind::Picture;
  f.project.BackgroundPicture = f.media("bg.gif", 5, 4);
  f.project.GatherOptions(f.options);
  LocalFileSystem files;
  Result<MediaCollection> media = collectMedia(f.project, files);
  ASSERT_TRUE(media.ok());
  const std::string out = f.root.file("out.set");
  ASSERT_TRUE(WriteSettingsRecordFile(files, out, f.project, *media, SettingsForm::Paths).ok());
  const std::string bytes = readFile(out);
  EXPECT_EQ(recordText(bytes, 30), f.project.BackgroundPicture);
  EXPECT_EQ(recordText(bytes, 41), a);
  EXPECT_EQ(recordText(bytes, 42), b);  // images first, then music
  EXPECT_EQ(recordText(bytes, 43), s);
}

// settingsRecords yields values in writing order, not record order: record 31 precedes 28 to 30,
// each medium's offset precedes its entry (44 before 41), and one image's caption, position and
// mask (47, 49, 51) come before the next image's.
TEST(SettingsRecordFileTest, WritesInTheOrderOfTheFormat) {
  BuilderFixture f;
  f.project.addImage(f.media("a.jpg", 1000, 1));
  f.project.addImage(f.media("b.bmp", 2000, 2));
  f.project.addMusic(f.media("s.mp3", 500, 3));
  f.options.phraseText = "One\r\nTwo\r\nThree";
  f.project.GatherOptions(f.options);
  LocalFileSystem files;
  Result<MediaCollection> media = collectMedia(f.project, files);
  ASSERT_TRUE(media.ok());
  std::vector<std::int64_t> order;
  for (const SettingsRecordValue& value :
       settingsRecords(f.project, *media, SettingsForm::Packaged)) {
    order.push_back(value.record);
  }
  EXPECT_EQ(order, (std::vector<std::int64_t>{1,  2,  3,  5,  6,  7,  8,  9,  11, 12, 13, 14, 16,
                                              17, 21, 22, 23, 25, 26, 27, 31, 28, 29, 30, 44, 41,
                                              45, 42, 46, 43, 47, 49, 51, 48, 50, 52, 53, 54, 55}));
}

// Record 28 holds one character per transition and record 29 one per text effect: '1' when
// checked, a blank otherwise, with blanks rather than zeros filling the rest of the 128 bytes.
TEST(SettingsRecordFileTest, SelectionsAreRawRecords) {
  BuilderFixture f;
  f.project.addImage(f.media("a.jpg", 1, 1));
  f.project.addImage(f.media("b.jpg", 1, 2));
  f.options.transitionChecks.assign(32, true);
  f.options.textEffectChecks.assign(7, false);
  f.options.textEffectChecks[1] = true;
  f.project.GatherOptions(f.options);
  LocalFileSystem files;
  Result<MediaCollection> media = collectMedia(f.project, files);
  ASSERT_TRUE(media.ok());
  const std::string out = f.root.file("out.set");
  ASSERT_TRUE(WriteSettingsRecordFile(files, out, f.project, *media, SettingsForm::Packaged).ok());
  const std::string bytes = readFile(out);
  EXPECT_EQ(bytes.substr(27 * 128, 128), std::string(32, '1') + std::string(96, ' '));
  EXPECT_EQ(bytes.substr(28 * 128, 128), " 1" + std::string(126, ' '));
}

// Sizes 100, 0 and 50 give a total of 150; the empty file's entry is "gif0" and its offset equals
// the next file's, 100, since it adds no bytes.
TEST(SettingsRecordFileTest, AnEmptyFileTakesNoBytesAndSharesTheNextOffset) {
  BuilderFixture f;
  f.project.addImage(f.media("a.jpg", 100, 1));
  f.project.addImage(f.media("empty.gif", 0, 2));
  f.project.addImage(f.media("c.bmp", 50, 3));
  f.project.GatherOptions(f.options);
  LocalFileSystem files;
  Result<MediaCollection> media = collectMedia(f.project, files);
  ASSERT_TRUE(media.ok());
  const std::string out = f.root.file("out.set");
  ASSERT_TRUE(WriteSettingsRecordFile(files, out, f.project, *media, SettingsForm::Packaged).ok());
  const std::string bytes = readFile(out);
  EXPECT_EQ(recordText(bytes, 2), "150");
  EXPECT_EQ(recordText(bytes, 42), "gif0");
  EXPECT_EQ(recordText(bytes, 44), "0");
  EXPECT_EQ(recordText(bytes, 45), "100");
  EXPECT_EQ(recordText(bytes, 46), "100");
}

// packagedMediaEntry joins the last three characters of the path, case kept, with the size in
// decimal; a zero size still gives "0".
TEST(SettingsRecordFileTest, EntriesKeepTheExtensionAsWrittenAndCountCharacters) {
  EXPECT_EQ(packagedMediaEntry({"/p/PHOTO.JPG", 12}), "JPG12");
  EXPECT_EQ(packagedMediaEntry({"/p/song.Mp3", 0}), "Mp30");
  // The last three characters, not bytes: "é" is two bytes.
  EXPECT_EQ(packagedMediaEntry({"/p/caf\xC3\xA9.b\xC3\xA9", 7}),
            ".b\xC3\xA9"
            "7");
}

}  // namespace
