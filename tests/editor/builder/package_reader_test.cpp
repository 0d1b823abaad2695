/*
 * Checks elfImageLength and PackageReader against the real player binary with data appended after
 * it. The Package fixture adds two images, one music file and a picture background. make() writes
 * the settings and, in packaged form, the media pack with the builder's own writers, then appends
 * them to the player bytes. The tests read back the form, counts, offsets, lengths, extensions and
 * paths, then cut, extend or change single bytes and expect the package to be refused.
 */
#include "editor/builder/package_reader.h"

#include <gtest/gtest.h>

#include "editor/builder/elf_image.h"
#include "editor/builder/media_pack.h"
#include "tests/editor/builder/builder_fixture.h"

namespace {

// The real player followed by the settings and pack of two images, a music file and a picture
// background, joined by hand.
struct Package : BuilderFixture {
  Package() {
    project.addImage(media("a.jpg", 1000, 1));
    project.addMusic(media("s.mp3", 500, 3));
    project.addImage(media("b.bmp", 2000, 2));
    project.Background = BackgroundKind::Picture;
    project.BackgroundPicture = media("bg.gif", 700, 4);
    project.GatherOptions(controls);
    player = readFile(NIMBOSS_PLAYER_BINARY);
  }
  // The settings record file always follows the player directly. Only the packaged form adds the
  // media pack after it.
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
  Result<std::uint64_t> alone = elfImageLength(NIMBOSS_PLAYER_BINARY);
  ASSERT_TRUE(alone.ok()) << alone.message();
  EXPECT_EQ(*alone, f.player.size());
  writeFile(f.root.file("longer"), f.player + "data that follows");
  // Trailing data is ignored: the length comes from the program's own structure, not from the file
  // size.
  EXPECT_EQ(*elfImageLength(f.root.file("longer")), f.player.size());
}

TEST(ElfImageTest, RejectsWhatIsNotAWholeProgram) {
  Package f;
  writeFile(f.root.file("text"), "just some text, no program");
  writeFile(f.root.file("cut"), f.player.substr(0, f.player.size() / 2));
  // The ELF magic bytes alone make no whole program.
  writeFile(f.root.file("tiny"),
            "\x7F"
            "ELF");
  for (const char* name : {"text", "cut", "tiny"}) {
    EXPECT_FALSE(elfImageLength(f.root.file(name)).ok()) << name;
  }
}

TEST(PackageReaderTest, ReadsThePackTable) {
  Package f;
  writeFile(f.root.file("Sea.exe"), f.make(SettingsForm::Packaged));
  Result<PackageReader> package = PackageReader::openScreenSaver(f.root.file("Sea.exe"));
  ASSERT_TRUE(package.ok()) << package.message();
  EXPECT_EQ(package->settingsStart(), f.player.size());
  EXPECT_EQ(package->form(), SettingsForm::Packaged);
  EXPECT_EQ(package->imageCount(), 2);
  EXPECT_EQ(package->musicCount(), 1);
  // The pack length is 700 + 1000 + 2000 + 500 = 4200, the background and all three items.
  EXPECT_EQ(package->packLength(), 4200u);
  ASSERT_TRUE(package->background().has_value());
  EXPECT_EQ(package->background()->extension, "gif");
  EXPECT_EQ(package->background()->length, 700u);
  ASSERT_EQ(package->items().size(), 3u);
  // The background sits first at offset 0. Images follow in the order added, a.jpg at 700 and
  // b.bmp at 1700 (700 + 1000), then the music at 3700 (1700 + 2000).
  const std::uint64_t offsets[] = {700, 1700, 3700};
  const std::uint64_t lengths[] = {1000, 2000, 500};
  const char* extensions[] = {"jpg", "bmp", "mp3"};
  for (std::size_t l = 0; l < 3; ++l) {
    EXPECT_EQ(package->items()[l].offset, offsets[l]) << l;
    EXPECT_EQ(package->items()[l].length, lengths[l]) << l;
    EXPECT_EQ(package->items()[l].extension, extensions[l]) << l;
  }
  const std::string listing = packageListing(*package);
  // The listing numbers images from 1.
  EXPECT_NE(listing.find("image 2: offset 1700 length 2000 (bmp)\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\n1: Version 2.6\n"), std::string::npos) << listing;
}

TEST(PackageReaderTest, ReadsThePathsOfAnInstalledSaver) {
  Package f;
  writeFile(f.root.file("Sea.Scr"), f.make(SettingsForm::Paths));
  Result<PackageReader> package = PackageReader::openScreenSaver(f.root.file("Sea.Scr"));
  ASSERT_TRUE(package.ok()) << package.message();
  EXPECT_EQ(package->form(), SettingsForm::Paths);
  // In the paths form the original file paths are kept instead of offsets.
  EXPECT_EQ(package->background()->path, f.project.BackgroundPicture);
  ASSERT_EQ(package->items().size(), 3u);
  EXPECT_EQ(package->items()[2].path, f.root.file("media/s.mp3"));
}

TEST(PackageReaderTest, RefusesDataThatIsNotWhole) {
  Package f;
  const std::string good = f.make(SettingsForm::Packaged);
  const std::size_t t = f.player.size();
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string badVersion = good;
  badVersion[t + 2 + 8] = '9';  // "Version 2.9"
  std::string badOffset = good;
  // The record index is 40 + 3 + 2 - 1 = 44. At 128 bytes a record, plus 2 bytes before its text,
  // the changed byte is at t + 5634.
  badOffset[t + (40 + 3 + 2 - 1) * 128 + 2] = '8';  // offset of item 2: "1700" -> "8700"
  // The appended data must be exactly as long as the table says, so one byte less or one byte more
  // is refused.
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

}  // namespace
