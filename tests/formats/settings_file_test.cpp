/*
 * Checks writeSettingsFile and readSettingsFile, which store a ScreenSaverProject and
 * ProgramSettings as numbered text records. The transition and text effect selections go into raw
 * records 28 and 29, and the phrases into one record each from record 41. Reading fills the
 * objects passed in. A bad value is listed in problems while its field keeps the value it had,
 * missing records read as empty, and a background picture that no longer exists switches the
 * background to a solid colour. Writing updates an existing file in place, and a value over 126
 * bytes is left unwritten and reported in notKept while the rest are written.
 */
#include "formats/settings_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "formats/record_file.h"
#include "tests/support/temp_root.h"

namespace {

// Writes a settings file by hand, record by record, as another program version might have.
void writeRecords(const std::string& path, const std::map<int, std::string>& texts,
                  const std::map<int, std::string>& raws = {}) {
  // Records go out in ascending number, as std::map orders them, with texts before raws.
  Result<RecordFileWriter> out = RecordFileWriter::open(path, RecordFileWriter::Mode::Create);
  ASSERT_TRUE(out.ok());
  for (const auto& [record, text] : texts) ASSERT_TRUE(out.value().writeText(record, text).ok());
  for (const auto& [record, raw] : raws) ASSERT_TRUE(out.value().writeRaw(record, raw).ok());
  ASSERT_TRUE(out.value().close().ok());
}

// Opens the file afresh for each record read.
std::string textOf(const std::string& path, int record) {
  Result<RecordFileReader> in = RecordFileReader::open(path);
  EXPECT_TRUE(in.ok());
  return *in->text(record);
}

TEST(SettingsFileTest, WritesEveryRecordOfTheTable) {
  TempRoot root;
  const std::string path = root.file("NimboSS.ini");
  ScreenSaverProject project;
  project.ApplyMaskToAll = false;
  project.Background = BackgroundKind::Gradient;
  project.FontName = "DejaVu Sans";
  project.FontBold = true;
  project.IntervalScroll = 90;
  project.Phrases = {"One", "Two", ""};
  project.SelectedTransitions.assign(32, false);
  project.SelectedTransitions[0] = project.SelectedTransitions[31] = true;
  project.SelectedTextEffects.assign(7, true);
  project.SelectedTextEffects[6] = false;
  ProgramSettings settings{"/opt/nimboss/Skin/pink.skn", false, 750};
  ASSERT_TRUE(writeSettingsFile(path, project, settings).ok());

  const std::string bytes = readFile(path);
  ASSERT_EQ(bytes.size(), 43u * 128);  // phrases in 41..43
  // Values taken straight from the project read back as set: record 8 holds bold as "1", 10 the
  // font name, 14 IntervalScroll, 15 the skin path and 23 the tooltip delay. Record 3 holds "2"
  // for a gradient background, and record 20 holds the phrase count, 3.
  const std::map<int, std::string> expected = {
      {1, "0"},  {2, "-1"},       {3, "2"},    {4, "16711680"}, {5, "0"},
      {6, "24"}, {7, "16777215"}, {8, "1"},    {9, "0"},        {10, "DejaVu Sans"},
      {11, "0"}, {12, "1"},       {13, "2"},   {14, "90"},      {15, "/opt/nimboss/Skin/pink.skn"},
      {16, "0"}, {17, "200"},     {18, "0"},   {19, ""},        {20, "3"},
      {21, "7"}, {22, "4"},       {23, "750"}, {24, "0"},       {25, ""},
      {26, ""},  {27, ""},        {41, "One"}, {42, "Two"},     {43, ""},
  };
  for (const auto& [record, text] : expected) EXPECT_EQ(textOf(path, record), text) << record;
  // Record 28 is raw: entries 0 and 31 are selected, so characters 0 and 31 are '1', with spaces
  // between and after.
  EXPECT_EQ(bytes.substr(27 * 128, 128), "1" + std::string(30, ' ') + "1" + std::string(96, ' '));
  // Record 29: six of the seven text effects are selected, and the seventh is a space.
  EXPECT_EQ(bytes.substr(28 * 128, 128), "111111" + std::string(122, ' '));
  EXPECT_EQ(bytes.substr(24 * 128, 3 * 128), std::string(3 * 128, '\0'));  // 25..27 not written
}

TEST(SettingsFileTest, RoundTripKeepsEveryField) {
  TempRoot root;
  const std::string path = root.file("NimboSS.ini");
  // The picture must exist, or reading would switch the background back to a solid colour.
  writeFile(root.file("bg.bmp"), "BM");
  ScreenSaverProject written;
  written.ApplyCaptionToAll = false;
  written.Background = BackgroundKind::Picture;
  written.BackgroundPicture = root.file("bg.bmp");
  written.GradientFromColor = 0x0000FF;
  written.BackgroundColor = 0x102030;
  written.FontSize = 36;
  written.FontColor = 0x00FFFF;
  written.ShadowColor = 0x808080;
  written.UseShadow = false;
  written.ShadowDepth = 1;
  written.DisplayOrder = 1;
  written.IntervalScroll = 1;
  written.PeriodScroll = 299;
  written.NoExport = written.InstallMode = written.StretchImages = true;
  written.DisplayEvery = "12";
  // A two-byte character and an empty phrase in the middle must both survive the round trip.
  written.Phrases = {"Caf\xC3\xA9", "", "Third"};
  written.SelectedTransitions.assign(32, false);
  written.SelectedTransitions[5] = true;
  written.SelectedTextEffects.assign(7, false);
  const ProgramSettings settings{"/skins/universe.skn", false, 1500};
  ASSERT_TRUE(writeSettingsFile(path, written, settings).ok());

  ScreenSaverProject read;
  ProgramSettings readSettings;
  Result<SettingsReadOutcome> outcome = readSettingsFile(path, read, readSettings);
  ASSERT_TRUE(outcome.ok());
  EXPECT_TRUE(outcome->problems.empty());
  EXPECT_FALSE(outcome->backgroundPictureMissing);
  EXPECT_EQ(read.ApplyMaskToAll, written.ApplyMaskToAll);
  EXPECT_EQ(read.ApplyCaptionToAll, written.ApplyCaptionToAll);
  EXPECT_EQ(read.Background, written.Background);
  EXPECT_EQ(read.BackgroundPicture, written.BackgroundPicture);
  EXPECT_EQ(read.GradientFromColor, written.GradientFromColor);
  EXPECT_EQ(read.BackgroundColor, written.BackgroundColor);
  EXPECT_EQ(read.FontSize, written.FontSize);
  EXPECT_EQ(read.FontColor, written.FontColor);
  EXPECT_EQ(read.FontBold, written.FontBold);
  EXPECT_EQ(read.FontName, written.FontName);
  EXPECT_EQ(read.ShadowColor, written.ShadowColor);
  EXPECT_EQ(read.UseShadow, written.UseShadow);
  EXPECT_EQ(read.ShadowDepth, written.ShadowDepth);
  EXPECT_EQ(read.DisplayOrder, written.DisplayOrder);
  EXPECT_EQ(read.IntervalScroll, written.IntervalScroll);
  EXPECT_EQ(read.PeriodScroll, written.PeriodScroll);
  EXPECT_EQ(read.NoExport, written.NoExport);
  EXPECT_EQ(read.InstallMode, written.InstallMode);
  EXPECT_EQ(read.StretchImages, written.StretchImages);
  EXPECT_EQ(read.DisplayEvery, written.DisplayEvery);
  EXPECT_EQ(read.Phrases, written.Phrases);
  EXPECT_EQ(read.SelectedTransitions, written.SelectedTransitions);
  EXPECT_EQ(read.SelectedTextEffects, written.SelectedTextEffects);
  EXPECT_EQ(readSettings.SkinFile, settings.SkinFile);
  EXPECT_EQ(readSettings.TooltipsEnabled, settings.TooltipsEnabled);
  EXPECT_EQ(readSettings.TooltipDelay, settings.TooltipDelay);
}

TEST(SettingsFileTest, ABadNumberIsReportedAndTheFieldKeepsItsDefault) {
  TempRoot root;
  const std::string path = root.file("NimboSS.ini");
  // Records 3, 6 and 14 hold values the reader rejects, and the other records are good. The three
  // problems come out as records 3, 6 and 14.
  writeRecords(path,
               {{3, "7"}, {5, "255"}, {6, "big"}, {13, "1"}, {14, "-5"}, {20, "1"}, {41, "Hi"}});
  ScreenSaverProject project;
  ProgramSettings settings;
  Result<SettingsReadOutcome> outcome = readSettingsFile(path, project, settings);
  ASSERT_TRUE(outcome.ok());
  ASSERT_EQ(outcome->problems.size(), 3u);
  EXPECT_EQ(outcome->problems[0].record, 3);
  EXPECT_EQ(outcome->problems[1].description(),
            "record 6 (FontSize) holds \"big\", which is not a number");
  EXPECT_EQ(outcome->problems[2].record, 14);
  // Each rejected field keeps its default: SolidColour, 24 and 97.
  EXPECT_EQ(project.Background, BackgroundKind::SolidColour);
  EXPECT_EQ(project.FontSize, 24);
  EXPECT_EQ(project.IntervalScroll, 97);
  // The good values around them were read.
  EXPECT_EQ(project.BackgroundColor, 255);
  EXPECT_EQ(project.DisplayOrder, 1);
  EXPECT_EQ(project.Phrases, std::vector<std::string>{"Hi"});
}

TEST(SettingsFileTest, AShorterFileReadsItsMissingRecordsAsEmpty) {
  TempRoot root;
  const std::string path = root.file("NimboSS.ini");
  // Only records 1 and 6 exist, and every other field keeps the value it had, including the
  // settings passed in.
  writeRecords(path, {{1, "0"}, {6, "30"}});
  ScreenSaverProject project;
  ProgramSettings settings{"/default.skn", true, 500};
  Result<SettingsReadOutcome> outcome = readSettingsFile(path, project, settings);
  ASSERT_TRUE(outcome.ok());
  EXPECT_TRUE(outcome->problems.empty());
  EXPECT_FALSE(project.ApplyMaskToAll);
  EXPECT_EQ(project.FontSize, 30);
  EXPECT_EQ(project.FontName, "Tahoma");
  EXPECT_EQ(settings.SkinFile, "/default.skn");
  EXPECT_EQ(settings.TooltipDelay, 500);
  // With no selection records all 32 transitions stay selected, and with no phrase count there is
  // one empty phrase.
  EXPECT_EQ(project.SelectedTransitions, std::vector<bool>(32, true));
  EXPECT_EQ(project.Phrases, std::vector<std::string>{""});
}

TEST(SettingsFileTest, APhraseCountBeyondTheFileIsReported) {
  TempRoot root;
  const std::string path = root.file("NimboSS.ini");
  // A count of 2,000,000,000 is reported at record 20, and the phrases stay as one empty phrase
  // without reading record 41. Compare PhrasesCountedBeyondTheFile, where a count of 3 reads its
  // absent phrases as empty.
  writeRecords(path, {{20, "2000000000"}, {41, "only"}});
  ScreenSaverProject project;
  ProgramSettings settings;
  Result<SettingsReadOutcome> outcome = readSettingsFile(path, project, settings);
  ASSERT_TRUE(outcome.ok());
  ASSERT_EQ(outcome->problems.size(), 1u);
  EXPECT_EQ(outcome->problems[0].record, 20);
  EXPECT_EQ(project.Phrases, std::vector<std::string>{""});
}

TEST(SettingsFileTest, AMissingBackgroundPictureFallsBackToSolidColour) {
  TempRoot root;
  const std::string path = root.file("NimboSS.ini");
  // Record 3 "3" selects a picture background, and record 19 names a file that does not exist.
  writeRecords(path, {{3, "3"}, {19, root.file("gone.jpg")}});
  ScreenSaverProject project;
  ProgramSettings settings;
  Result<SettingsReadOutcome> outcome = readSettingsFile(path, project, settings);
  ASSERT_TRUE(outcome.ok());
  EXPECT_TRUE(outcome->backgroundPictureMissing);
  EXPECT_EQ(project.Background, BackgroundKind::SolidColour);
  EXPECT_EQ(project.BackgroundPicture, "");
}

TEST(SettingsFileTest, AValueTooLongIsLeftAtItsDefaultAndEveryOtherValueIsKept) {
  TempRoot root;
  const std::string path = root.file("NimboSS.ini");
  // 14 + 120 + 8 = 142 bytes, over the 126 a record holds.
  const std::string longPath = "/home/someone/" + std::string(120, 'p') + "/sea.jpg";
  struct Case {
    const char* name;
    std::function<void(ScreenSaverProject&, ProgramSettings&)> lengthen;
    int record;
    const char* named;
  };
  // 127 bytes, one over the limit.
  const std::string phrase(127, 'x');
  const Case cases[] = {
      {"background picture",
       [&](ScreenSaverProject& p, ProgramSettings&) { p.BackgroundPicture = longPath; }, 19,
       "The background picture path"},
      {"skin", [&](ScreenSaverProject&, ProgramSettings& s) { s.SkinFile = longPath; }, 15,
       "The skin file path"},
      {"second phrase",
       [&](ScreenSaverProject& p, ProgramSettings&) {
         p.Phrases = {"short", phrase, "last"};
       },
       42, "Phrase 2"},
      {"two-byte characters",
       [&](ScreenSaverProject& p, ProgramSettings&) {
         std::string name;
         // 64 two-byte characters make 128 bytes.
         for (int i = 0; i < 64; ++i) name += "\xC3\xA9";
         p.FontName = name;
       },
       10, "The font name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenSaverProject project;
    project.FontSize = 40;
    project.Phrases = {"short", "middle", "last"};
    ProgramSettings settings{"/skins/pink.skn", true, 800};
    c.lengthen(project, settings);
    const Result<SettingsWriteOutcome> written = writeSettingsFile(path, project, settings);
    ASSERT_TRUE(written.ok()) << written.message();
    ASSERT_EQ(written->notKept.size(), 1u);
    // The one notKept message must begin with the field's name and mention the limit of 126 bytes.
    EXPECT_EQ(written->notKept[0].rfind(c.named, 0), 0u) << written->notKept[0];
    EXPECT_NE(written->notKept[0].find("126 bytes"), std::string::npos) << written->notKept[0];
    // The record of the dropped value is left empty.
    EXPECT_EQ(textOf(path, c.record), "");

    ScreenSaverProject read;
    // Reading starts from values that differ from those written, so an empty record 15 shows up as
    // "/default.skn" and an empty record 10 as "Tahoma".
    ProgramSettings readSettings{"/default.skn", true, 500};
    ASSERT_TRUE(readSettingsFile(path, read, readSettings).ok());
    EXPECT_EQ(read.FontSize, 40) << "the values around it are kept";
    EXPECT_EQ(readSettings.TooltipDelay, 800);
    EXPECT_EQ(read.Phrases.front(), "short");
    EXPECT_EQ(read.Phrases.back(), "last");
    EXPECT_EQ(read.Phrases.size(), 3u);
    EXPECT_EQ(readSettings.SkinFile, c.record == 15 ? "/default.skn" : "/skins/pink.skn");
    EXPECT_EQ(read.FontName, c.record == 10 ? "Tahoma" : project.FontName);
    EXPECT_EQ(read.BackgroundPicture, "");
  }
}

TEST(SettingsFileTest, PhrasesCountedBeyondTheFileReadAsEmptyWithoutAProblem) {
  TempRoot root;
  const std::string path = root.file("NimboSS.ini");
  // A count of 3 with only record 41 present: phrases 2 and 3 read as empty, with no problem.
  writeRecords(path, {{20, "3"}, {21, "9"}, {41, "only"}});
  ScreenSaverProject project;
  ProgramSettings settings;
  Result<SettingsReadOutcome> outcome = readSettingsFile(path, project, settings);
  ASSERT_TRUE(outcome.ok());
  // The streamed description is evaluated only when the expectation fails, and problems[0] exists
  // then.
  EXPECT_TRUE(outcome->problems.empty()) << outcome->problems[0].description();
  EXPECT_EQ(project.Phrases, (std::vector<std::string>{"only", "", ""}));
  EXPECT_EQ(project.DisplayEvery, "9");
}

TEST(SettingsFileTest, AnExistingFileIsUpdatedInPlace) {
  TempRoot root;
  const std::string path = root.file("NimboSS.ini");
  // Record 60 is not one the writer sets here, so updating in place must leave it as it was.
  writeRecords(path, {{60, "kept by another version"}});
  ScreenSaverProject project;
  // {} passes default ProgramSettings.
  ASSERT_TRUE(writeSettingsFile(path, project, {}).ok());
  EXPECT_EQ(textOf(path, 60), "kept by another version");
  EXPECT_EQ(textOf(path, 10), "Tahoma");
}

TEST(SettingsFileTest, AMissingOrBrokenFileFailsCleanly) {
  TempRoot root;
  ScreenSaverProject project;
  ProgramSettings settings;
  // A missing file fails the whole read, unlike a broken record.
  EXPECT_FALSE(readSettingsFile(root.file("none.ini"), project, settings).ok());
  std::string broken(128 * 10, '\0');
  broken[128 * 9] = '\x7F';  // record 10 (FontName) claims 127 bytes
  writeFile(root.file("broken.ini"), broken);
  // A broken record gives one problem, not a failure, and the font name keeps its default.
  Result<SettingsReadOutcome> outcome =
      readSettingsFile(root.file("broken.ini"), project, settings);
  ASSERT_TRUE(outcome.ok());
  ASSERT_EQ(outcome->problems.size(), 1u);
  EXPECT_EQ(outcome->problems[0].record, 10);
  EXPECT_EQ(project.FontName, "Tahoma");
}

}  // namespace
