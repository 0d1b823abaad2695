/*
 * Checks how a screen saver package is laid out and read back: the player program, then the
 * settings as 128-byte records, then, in the packaged form, the media pack. elfImageLength finds
 * where the player ends, so bytes appended after it do not change the result. PackageReader reads
 * a file or bytes in memory from that point, including the record table and, in the packaged form,
 * the offset and length of each media item. The tests also check that the reader refuses any
 * record the settings writer would never produce, and that the writer refuses those same values
 * without leaving a file behind.
 */
#include "formats/package_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "builder/media_collection.h"
#include "formats/elf_image.h"
#include "formats/media_pack.h"
#include "formats/settings_record_file.h"
#include "tests/builder/builder_fixture.h"

namespace {

// The real player followed by the settings and pack of two images, a music file and a picture
// background, joined by hand.
struct Package : BuilderFixture {
  Package() {
    // Images are added on both sides of the music file, yet the pack table below lists both images
    // before it.
    project.addImage(media("a.jpg", 1000, 1));
    project.addMusic(media("s.mp3", 500, 3));
    project.addImage(media("b.bmp", 2000, 2));
    project.Background = BackgroundKind::Picture;
    project.BackgroundPicture = media("bg.gif", 700, 4);
    project.GatherOptions(options);
    player = readFile(NIMBOSS_PLAYER_BINARY);
  }
  // Builds the package bytes: the player, then the settings record file written in the given form,
  // then the media pack for the packaged form only. The paths form carries no pack.
  std::string make(SettingsForm form) {
    Result<MediaCollection> collected = collectMedia(project, files);
    EXPECT_TRUE(collected.ok());
    EXPECT_TRUE(WriteSettingsRecordFile(files, root.file("x.set"), project, *collected, form).ok());
    std::string bytes = player + readFile(root.file("x.set"));
    if (form == SettingsForm::Packaged) {
      EXPECT_TRUE(WriteMediaPack(files, root.file("x.res"), *collected, nullptr, clock).ok());
      bytes += readFile(root.file("x.res"));
    }
    return bytes;
  }
  std::string player;
};

TEST(ElfImageTest, TheProgramEndsWhereTheFileOfThePlayerEnds) {
  Package f;
  // The length read from the headers must equal the player's file size, and must stay the same
  // when other bytes follow it, because the settings begin right there.
  Result<std::uint64_t> alone = elfImageLength(NIMBOSS_PLAYER_BINARY);
  ASSERT_TRUE(alone.ok()) << alone.message();
  EXPECT_EQ(*alone, f.player.size());
  writeFile(f.root.file("longer"), f.player + "data that follows");
  EXPECT_EQ(*elfImageLength(f.root.file("longer")), f.player.size());
}

TEST(ElfImageTest, RejectsWhatIsNotAWholeProgram) {
  Package f;
  writeFile(f.root.file("text"), "just some text, no program");
  // A file cut in half and one holding only the ELF magic must both be refused.
  writeFile(f.root.file("cut"), f.player.substr(0, f.player.size() / 2));
  writeFile(f.root.file("tiny"),
            "\x7F"
            "ELF");
  // Section headers said to be 0 bytes long would all lie on top of each other.
  std::string flat = f.player;
  flat[0x3A] = flat[0x3B] = '\0';
  writeFile(f.root.file("flat"), flat);
  for (const char* name : {"text", "cut", "tiny", "flat"}) {
    EXPECT_FALSE(elfImageLength(f.root.file(name)).ok()) << name;
  }
}

TEST(PackageReaderTest, ReadsThePackTable) {
  Package f;
  writeFile(f.root.file("Sea.exe"), f.make(SettingsForm::Packaged));
  Result<PackageReader> package = PackageReader::openScreenSaver(f.root.file("Sea.exe"));
  ASSERT_TRUE(package.ok()) << package.message();
  // The settings records start at the first byte after the player.
  EXPECT_EQ(package->settingsStart(), f.player.size());
  EXPECT_EQ(package->form(), SettingsForm::Packaged);
  EXPECT_EQ(package->imageCount(), 2);
  EXPECT_EQ(package->musicCount(), 1);
  // The pack length is 700 + 1000 + 2000 + 500 = 4200. The background comes first at offset 0,
  // then the images in the order they were added, then the music, so a.jpg sits at 700, b.bmp at
  // 1700 and s.mp3 at 3700.
  EXPECT_EQ(package->packLength(), 4200u);
  ASSERT_TRUE(package->background().has_value());
  EXPECT_EQ(package->background()->extension, "gif");
  EXPECT_EQ(package->background()->length, 700u);
  ASSERT_EQ(package->items().size(), 3u);
  const std::uint64_t offsets[] = {700, 1700, 3700};
  const std::uint64_t lengths[] = {1000, 2000, 500};
  const char* extensions[] = {"jpg", "bmp", "mp3"};
  for (std::size_t l = 0; l < 3; ++l) {
    EXPECT_EQ(package->items()[l].offset, offsets[l]) << l;
    EXPECT_EQ(package->items()[l].length, lengths[l]) << l;
    EXPECT_EQ(package->items()[l].extension, extensions[l]) << l;
  }
  // The listing shows each item with its offset, length and extension, and each record by its
  // number, as "1: Version 2.6" shows.
  const std::string listing = packageListing(*package);
  EXPECT_NE(listing.find("image 2: offset 1700 length 2000 (bmp)\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\n1: Version 2.6\n"), std::string::npos) << listing;
}

TEST(PackageReaderTest, BytesInMemoryReadAsTheFileWould) {
  Package f;
  const std::string bytes = f.make(SettingsForm::Packaged);
  writeFile(f.root.file("Sea.exe"), bytes);
  Result<PackageReader> file = PackageReader::openScreenSaver(f.root.file("Sea.exe"));
  // A reader over bytes in memory must give the same listing as one over the file. Dropping the
  // first 1000 bytes must make the bytes unreadable as a package.
  Result<PackageReader> memory = PackageReader::screenSaverOfBytes(bytes, "Sea.exe");
  ASSERT_TRUE(file.ok() && memory.ok());
  EXPECT_EQ(packageListing(*memory), packageListing(*file));
  Result<PackageReader> cut = PackageReader::screenSaverOfBytes(bytes.substr(1000), "Sea.exe");
  EXPECT_FALSE(cut.ok());
}

TEST(PackageReaderTest, ReadsThePathsOfAnInstalledSaver) {
  Package f;
  // The paths form stores where each media file is rather than its bytes, so items carry paths and
  // no pack follows the settings.
  writeFile(f.root.file("Sea.Scr"), f.make(SettingsForm::Paths));
  Result<PackageReader> package = PackageReader::openScreenSaver(f.root.file("Sea.Scr"));
  ASSERT_TRUE(package.ok()) << package.message();
  EXPECT_EQ(package->form(), SettingsForm::Paths);
  EXPECT_EQ(package->background()->path, f.project.BackgroundPicture);
  ASSERT_EQ(package->items().size(), 3u);
  // Item 3 is the music file, as in the packaged form, where the images come first.
  EXPECT_EQ(package->items()[2].path, f.root.file("media/s.mp3"));
}

TEST(PackageReaderTest, RefusesDataThatIsNotWhole) {
  Package f;
  const std::string good = f.make(SettingsForm::Packaged);
  // Every position below is counted from t, the first byte after the player.
  const std::size_t t = f.player.size();
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string badVersion = good;
  badVersion[t + 2 + 8] = '9';  // "Version 2.9"
  std::string badOffset = good;
  // Record n starts (n - 1) × 128 bytes after t, and its text starts at byte 2 of it. Here (40 + 3
  // + 2 - 1) × 128 + 2 is the first character of record 45's text.
  badOffset[t + (40 + 3 + 2 - 1) * 128 + 2] = '8';  // offset of item 2: "1700" -> "8700"
  // The pack must end exactly at the end of the file: one byte missing or one byte extra must both
  // fail.
  const Case cases[] = {{"nothing after the player", f.player},
                        {"one byte short", good.substr(0, good.size() - 1)},
                        {"one byte more", good + "x"},
                        {"another version", badVersion},
                        {"wrong offset", badOffset}};
  for (const Case& c : cases) {
    writeFile(f.root.file("bad.exe"), c.bytes);
    EXPECT_FALSE(PackageReader::openScreenSaver(f.root.file("bad.exe")).ok()) << c.name;
  }
}

// `bytes` with text record `record` of the settings that start at `start` replaced by `text`.
std::string withRecord(std::string bytes, std::size_t start, std::int64_t record,
                       const std::string& text, unsigned count) {
  // Lays out one record as the writer does: the count in two bytes, low byte first, then the text,
  // then zeros up to 128 bytes. The count is passed apart from the text, so a record can claim
  // more bytes than it holds, as the case with 200 does.
  std::string encoded(128, '\0');
  encoded[0] = static_cast<char>(count & 0xFF);
  encoded[1] = static_cast<char>(count >> 8);
  encoded.replace(2, text.size(), text);
  // Record n takes the 128 bytes starting at (n - 1) × 128 after start.
  bytes.replace(start + static_cast<std::size_t>(record - 1) * 128, 128, encoded);
  return bytes;
}

TEST(PackageReaderTest, RefusesAnyRecordTheEditorDoesNotWriteNamingIt) {
  Package f;
  const std::string good = f.make(SettingsForm::Packaged);
  const std::size_t t = f.player.size();
  // Two images, one music file, one phrase: captions from 47, positions from 49, masks from
  // 51, the phrase in 53.
  struct Case {
    std::int64_t record;
    std::string text;
    unsigned count;  // the stored byte count (over 126: unreadable)
  };
  // Each case changes one record of a good package. The reader must fail, and its message must
  // name that record, for example "record 13 ".
  const Case cases[] = {
      {13, "5", 1},          // display order
      {13, "02", 2},         // not as the editor writes a number
      {14, "-7", 2},         // interval
      {14, "100", 3},        //
      {17, "abc", 3},        // period
      {17, "0", 1},          //
      {25, "9", 1},          // background kind
      {49, "99", 2},         // caption position of image 1
      {52, "8", 1},          // mask of image 2
      {8, "2", 1},           // bold
      {23, "3", 1},          // shadow depth
      {6, "0", 1},           // font size
      {7, "red", 3},         // font colour
      {16, "yes", 3},        // no export
      {22, "1/2", 3},        // Display Every
      {4, "junk", 4},        // a record nothing is written to
      {36, "x", 1},          //
      {47, "caption", 200},  // a caption claiming more than a record holds
      {53, "phrase", 127},   // the phrase
      {5, "Tahoma", 300},    // the font name
  };
  for (const Case& c : cases) {
    writeFile(f.root.file("bad.exe"), withRecord(good, t, c.record, c.text, c.count));
    Result<PackageReader> package = PackageReader::openScreenSaver(f.root.file("bad.exe"));
    ASSERT_FALSE(package.ok()) << c.record << " " << c.text;
    EXPECT_NE(package.message().find("record " + std::to_string(c.record) + " "), std::string::npos)
        << package.message();
  }
  // A selection of something other than "1" and spaces.
  std::string selection = good;
  // Byte 5 of record 28, counted from the start of that record, becomes 'x'.
  selection[t + 27 * 128 + 5] = 'x';
  writeFile(f.root.file("bad.exe"), selection);
  Result<PackageReader> package = PackageReader::openScreenSaver(f.root.file("bad.exe"));
  ASSERT_FALSE(package.ok());
  EXPECT_NE(package.message().find("record 28 (the selected transitions)"), std::string::npos)
      << package.message();

  // The values a user can leave empty in the editor's boxes are whole.
  for (const std::int64_t record : {14, 17, 22}) {
    writeFile(f.root.file("empty.exe"), withRecord(good, t, record, "", 0));
    Result<PackageReader> empty = PackageReader::openScreenSaver(f.root.file("empty.exe"));
    EXPECT_TRUE(empty.ok()) << record << ": " << empty.message();
  }
}

TEST(PackageReaderTest, TheWriterRefusesWhatTheReaderWouldRefuse) {
  struct Case {
    const char* name;
    std::function<void(Package&)> change;
    const char* message;
  };
  // Each case breaks one value in the project. WriteSettingsRecordFile must then fail with a
  // message that begins with the given text, and must leave no x.set behind. The Display Every
  // string is built with an explicit length so that its NUL stays in, and the message shows it as
  // \x00.
  const Case cases[] = {
      {"display order", [](Package& f) { f.project.DisplayOrder = 5; },
       "Record 13 (the display order) holds \"5\", which is outside 1 to 2."},
      {"interval", [](Package& f) { f.project.IntervalSeconds = "-7"; },
       "Record 14 (the interval) holds \"-7\", which is not a number."},
      {"Display Every", [](Package& f) { f.project.DisplayEvery = std::string("1\0", 2); },
       "Record 22 (Display Every) holds \"1\\x00\", which holds more than digits."},
      {"caption position",
       [](Package& f) {
         f.project.ApplyCaptionToAll = false;
         // Caption positions start at record 49, so the position of image 2 is in record 50.
         f.project.setImageSettings(2, "", 99, 0);
       },
       "Record 50 (a caption position) holds \"99\", which is outside 0 to 6."},
  };
  for (const Case& c : cases) {
    Package f;
    c.change(f);
    Result<MediaCollection> collected = collectMedia(f.project, f.files);
    ASSERT_TRUE(collected.ok());
    const Status written = WriteSettingsRecordFile(f.files, f.root.file("x.set"), f.project,
                                                   *collected, SettingsForm::Packaged);
    ASSERT_FALSE(written.ok()) << c.name;
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with the expected text.
    EXPECT_EQ(written.message().rfind(c.message, 0), 0u) << written.message();
    EXPECT_FALSE(fileExists(f.root.file("x.set"))) << c.name;
  }
}

}  // namespace
