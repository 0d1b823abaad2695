// nimboss build and inspect, run as a user runs them, on a project made of real pictures and
// music files. The created screen saver is checked by a reader written here from the package
// format alone, which recovers every media file byte for byte.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/record_text.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

// A true-colour BMP of w × h pixels whose colours follow `seed`.
std::string bmp(int w, int h, int seed) {
  // Each row is padded to a multiple of four bytes: w = 3 gives 9 bytes rounded up to 12, so a 3×2
  // image holds 24 pixel bytes in a 78-byte file.
  const int row = (w * 3 + 3) / 4 * 4;
  const std::uint32_t pixels = static_cast<std::uint32_t>(row * h);
  std::string bytes;
  const auto le = [&](std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // A 14-byte file header (signature, file size, reserved, pixel offset 54) comes first. It is
  // followed by a 40-byte info header: width, height, one plane, 24 bits per pixel, no
  // compression, image size, two resolution fields and two zero palette counts.
  bytes += "BM";
  le(54 + pixels, 4);
  le(0, 4);
  le(54, 4);
  le(40, 4);
  le(static_cast<std::uint32_t>(w), 4);
  le(static_cast<std::uint32_t>(h), 4);
  le(1, 2);
  le(24, 2);
  le(0, 4);
  le(pixels, 4);
  le(2835, 4);
  le(2835, 4);
  le(0, 4);
  le(0, 4);
  // The inner loop runs to `row` rather than w * 3, so the padding bytes carry the pattern too.
  // The value mixes x, y and seed, so the three images differ from one another.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < row; ++x) bytes += static_cast<char>((x * 7 + y * 13 + seed * 31) & 0xFF);
  }
  return bytes;
}

// A project file written record by record from the format: text records are a 16-bit
// little-endian count and the text; 28 and 29 are raw 128-byte selections.
std::string projectFile(const std::vector<std::string>& media, int images,
                        const std::vector<std::string>& captions,
                        const std::vector<std::string>& phrases) {
  // Record r occupies the 128 bytes at (r - 1) * 128. Media paths start at record 41. Then, for
  // each image in turn, come its caption, a "5" and k % 8, and after those the phrases.
  const int items = static_cast<int>(media.size());
  const int music = items - images;
  std::map<int, std::string> texts = {{1, "-1"},
                                      {2, "-1"},
                                      {3, "1"},
                                      {4, "16711680"},
                                      {5, "0"},
                                      {6, "24"},
                                      {7, "16777215"},
                                      {8, "0"},
                                      {9, "0"},
                                      {10, "Tahoma"},
                                      {11, std::to_string(images)},
                                      {12, std::to_string(music)},
                                      {13, "2"},
                                      {14, "97"},
                                      {15, "1"},
                                      {16, "0"},
                                      {17, "200"},
                                      {18, "0"},
                                      {19, ""},
                                      {20, std::to_string(phrases.size())},
                                      {21, "7"},
                                      {22, "4"},
                                      {24, "0"}};
  // Items are numbered in list order, whether image or music, so the images count only decides how
  // many caption, "5" and mask records follow.
  for (int k = 0; k < items; ++k) texts[41 + k] = media[static_cast<std::size_t>(k)];
  for (int k = 0; k < images; ++k) {
    texts[41 + items + k] = captions[static_cast<std::size_t>(k)];
    texts[41 + items + images + k] = "5";
    texts[41 + items + 2 * images + k] = std::to_string(k % 8);
  }
  for (std::size_t k = 0; k < phrases.size(); ++k) {
    texts[41 + items + 3 * images + static_cast<int>(k)] = phrases[k];
  }
  // Example for the scene: 4 items, 3 images and 3 phrases end at record 56, a 7168-byte file.
  // Records never set, such as 23, 25 to 27 and 30 to 40, stay all zero.
  const int last = 40 + items + 3 * images + static_cast<int>(phrases.size());
  std::string bytes(static_cast<std::size_t>(last) * 128, '\0');
  for (const auto& [record, text] : texts) {
    std::string encoded(128, '\0');
    // Only the count's low byte is written; every text here is far shorter than 256 bytes, so the
    // high byte stays zero.
    encoded[0] = static_cast<char>(text.size());
    encoded.replace(2, text.size(), text);
    bytes.replace(static_cast<std::size_t>(record - 1) * 128, 128, encoded);
  }
  // Records 28 and 29 are overwritten after the text loop. They hold runs of '1' padded with
  // spaces, not a count and text.
  bytes.replace(27 * 128, 128, std::string(32, '1') + std::string(96, ' '));
  bytes.replace(28 * 128, 128, std::string(7, '1') + std::string(121, ' '));
  return bytes;
}

// What a created screen saver holds, read from the package format alone.
struct Unpacked {
  // Text of every record except 28 and 29, keyed by record number.
  std::map<int, std::string> records;
  std::vector<std::string> media;  // every item's bytes, in pack order
  // Read from record 2: the byte length of the data that follows the last record.
  std::uint64_t packLength = 0;
};

// The player comes first, so the records start at playerLength and the pack follows the last
// record. There are 40 + 5n + 2m + p records: for the scene, 3 images, 1 music item and p = 3 give
// 60, so the pack starts 7680 bytes after the player.
Unpacked unpack(const std::string& file, std::size_t playerLength) {
  Unpacked result;
  const int n = std::stoi(recordText(file, 11, playerLength));
  const int m = std::stoi(recordText(file, 12, playerLength));
  const int p = std::stoi(recordText(file, 21, playerLength));
  const int last = 40 + 5 * n + 2 * m + p;
  for (int record = 1; record <= last; ++record) {
    // These two records hold raw bytes rather than a counted text, so they are skipped.
    if (record == 28 || record == 29) continue;
    result.records[record] = recordText(file, record, playerLength);
  }
  result.packLength = std::stoull(result.records[2]);
  const std::size_t packStart = playerLength + static_cast<std::size_t>(last) * 128;
  // The output must end exactly where the pack does, with nothing after it.
  EXPECT_EQ(file.size(), packStart + result.packLength);
  for (int l = 1; l <= n + m; ++l) {
    // Entry 40 + l starts with a three-character type, as in "bmp" below, followed by the item's
    // length. Offset record 40 + n + m + l gives the item's position inside the pack.
    const std::string entry = result.records[40 + l];
    const std::uint64_t length = std::stoull(entry.substr(3));
    const std::uint64_t offset = std::stoull(result.records[40 + n + m + l]);
    result.media.push_back(file.substr(packStart + offset, length));
  }
  return result;
}

// Three BMPs, an ID3-tagged music file and a project file, all under one temporary root. Widths 3
// and 17 need row padding and 64 does not.
struct Scene {
  Scene() {
    images = {root.file("media/dawn.bmp"), root.file("media/noon.bmp"),
              root.file("media/dusk.bmp")};
    music = root.file("media/waves.mp3");
    writeFile(images[0], bmp(3, 2, 1));
    writeFile(images[1], bmp(17, 9, 2));
    writeFile(images[2], bmp(64, 48, 3));
    std::string song = "ID3";
    // Each of the 3000 bytes after the tag is i * 37 % 251, so the values stay below 251 and
    // change from byte to byte.
    for (int i = 0; i < 3000; ++i) song += static_cast<char>(i * 37 % 251);
    writeFile(music, song);
    // The music stands second in the list; the package keeps the images first.
    project = root.file("Project/sea.QVX");
    // The captions include an empty one and one with non-ASCII bytes, and the last phrase is
    // empty, so both kinds of text pass through the build.
    writeFile(project, projectFile({images[0], music, images[1], images[2]}, 3,
                                   {"Dawn", "", "Dusk \xC3\xA9t\xC3\xA9"}, {"Hello", "Sea", ""}));
  }
  TempRoot root;
  std::vector<std::string> images;
  std::string music;
  std::string project;
};

TEST(BuildCommandTest, BuildsAScreenSaverWhoseMediaComeBackByteForByte) {
  Scene s;
  const std::string output = s.root.file("out/Sea.exe");
  // The placeholder makes sure the out folder exists before the build writes into it.
  writeFile(s.root.file("out/.keep"), "");
  const Finished built = runProgram(s.root, {NIMBOSS_PROGRAM, "build", s.project, "-o", output});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  const std::string file = readFile(output);
  const std::string player = readFile(NIMBOSS_PLAYER_BINARY);
  // Megabytes cut to two decimals.
  const std::uint64_t hundredths = file.size() * 100 / 1048576;
  const std::string cents = std::to_string(100 + hundredths % 100).substr(1);
  EXPECT_EQ(built.out,
            "The screen saver was created. (File size: " + std::to_string(hundredths / 100) + "." +
                cents + " MB)\n" + output + "\n");
  ASSERT_GT(file.size(), player.size());
  // The player binary must appear unchanged at the very start of the output.
  EXPECT_EQ(file.substr(0, player.size()), player);

  const Unpacked unpacked = unpack(file, player.size());
  // The expected values show records the build rewrites: 3 becomes 44, 14 becomes 3 and 17 becomes
  // 100, where the project held 1, 97 and 200.
  EXPECT_EQ(unpacked.records.at(1), "Version 2.6");
  EXPECT_EQ(unpacked.records.at(3), "44");
  EXPECT_EQ(unpacked.records.at(11), "3");
  EXPECT_EQ(unpacked.records.at(12), "1");
  EXPECT_EQ(unpacked.records.at(14), "3");
  EXPECT_EQ(unpacked.records.at(17), "100");
  // The type prefixes are added by the build, since the project's records from 41 on held bare
  // paths.
  EXPECT_EQ(unpacked.records.at(41).substr(0, 3), "bmp");
  EXPECT_EQ(unpacked.records.at(44).substr(0, 3), "mp3");
  EXPECT_EQ(unpacked.records.at(49), "Dawn");  // B + 1, B = 48
  EXPECT_EQ(unpacked.records.at(51), "Dusk \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(unpacked.records.at(57), "2");  // mask of image 3
  // Phrases follow the masks in records 58 to 60, and the last is the empty phrase.
  EXPECT_EQ(unpacked.records.at(58), "Hello");
  EXPECT_EQ(unpacked.records.at(60), "");
  ASSERT_EQ(unpacked.media.size(), 4u);
  // Each item must equal its source file byte for byte, with the images in project order and the
  // music last.
  EXPECT_EQ(unpacked.media[0], readFile(s.images[0]));
  EXPECT_EQ(unpacked.media[1], readFile(s.images[1]));
  EXPECT_EQ(unpacked.media[2], readFile(s.images[2]));
  EXPECT_EQ(unpacked.media[3], readFile(s.music));
  // The output must be executable by its owner, and no file with any of these suffixes may be left
  // beside it.
  struct stat info {};
  ASSERT_EQ(stat(output.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IXUSR, 0u);
  for (const char* leftover : {".res", ".set", ".Dps", ".dps"}) {
    EXPECT_FALSE(fileExists(output + leftover)) << leftover;
  }

  // The created file runs: the player finds its own settings and media.
  const Finished inspected = runProgram(s.root, {output, "--inspect"});
  EXPECT_EQ(inspected.exitCode, 0) << inspected.err;
  const std::string dawnLength = std::to_string(readFile(s.images[0]).size());
  EXPECT_NE(inspected.out.find("image 1: offset 0 length " + dawnLength + " (bmp)\n"),
            std::string::npos)
      << inspected.out;
  // And it plays them: a second of its show, captured headless.
  const Finished shown =
      runProgram(s.root, {output, "--seconds", "1", "--size", "80x60", "--seed", "1", "--stats"});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.out.find("\"images\":[1]"), std::string::npos) << shown.out;

  // The builder's inspect command must print exactly what the player printed. Its music line must
  // agree with record 48, which is 40 + n + m + 4, the music's offset record.
  const Finished listing = runProgram(s.root, {NIMBOSS_PROGRAM, "inspect", output});
  EXPECT_EQ(listing.exitCode, 0) << listing.err;
  EXPECT_EQ(listing.out, inspected.out);
  EXPECT_NE(listing.out.find("program: " + std::to_string(player.size()) + " bytes\n"),
            std::string::npos);
  EXPECT_NE(listing.out.find("\n49: Dawn\n"), std::string::npos) << listing.out;
  const std::uint64_t musicOffset = std::stoull(unpacked.records.at(48));
  EXPECT_NE(listing.out.find("music 1: offset " + std::to_string(musicOffset) + " length " +
                             std::to_string(readFile(s.music).size()) + " (mp3)\n"),
            std::string::npos)
      << listing.out;
}

// On a project file, inspect prints the records as stored: 11 and 12 hold the image and music
// counts, and 42 holds the music's path as written.
TEST(BuildCommandTest, InspectPrintsTheRecordsOfAProject) {
  Scene s;
  const Finished listing = runProgram(s.root, {NIMBOSS_PROGRAM, "inspect", s.project});
  EXPECT_EQ(listing.exitCode, 0) << listing.err;
  EXPECT_NE(listing.out.find("11: 3\n12: 1\n"), std::string::npos) << listing.out;
  EXPECT_NE(listing.out.find("42: " + s.music + "\n"), std::string::npos) << listing.out;
}

// Without --replace the build exits 1, leaves the old content in place and asks its question on
// stderr. With --replace it writes a new output.
TEST(BuildCommandTest, AnExistingOutputIsKeptUnlessReplaceIsGiven) {
  Scene s;
  const std::string output = s.root.file("Sea.exe");
  writeFile(output, "keep me");
  const Finished refused = runProgram(s.root, {NIMBOSS_PROGRAM, "build", s.project, "-o", output});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(readFile(output), "keep me");
  EXPECT_NE(refused.err.find("The file already exists. Do you want to replace it?"),
            std::string::npos)
      << refused.err;
  const Finished replaced =
      runProgram(s.root, {NIMBOSS_PROGRAM, "build", s.project, "-o", output, "--replace"});
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
  EXPECT_NE(readFile(output), "keep me");
}

TEST(BuildCommandTest, FailuresPrintTheMessageAndLeaveNothing) {
  Scene s;
  const std::string output = s.root.file("Sea.exe");
  // A template that is not there.
  const Finished noTemplate = runProgram(s.root, {NIMBOSS_PROGRAM, "build", s.project, "-o", output,
                                                  "--template", s.root.file("missing.Bfq")});
  EXPECT_EQ(noTemplate.exitCode, 1);
  EXPECT_NE(noTemplate.err.find("Error: The screen saver could not be created.\nThe player "
                                "template cannot be copied."),
            std::string::npos)
      << noTemplate.err;
  // A project that cannot be read.
  writeFile(s.root.file("broken.QVX"), "not a project");
  const Finished broken =
      runProgram(s.root, {NIMBOSS_PROGRAM, "build", s.root.file("broken.QVX"), "-o", output});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.err.find("Error: The project file"), std::string::npos) << broken.err;
  // Neither failed build may leave the output or its side files behind; the empty suffix checks
  // the output path itself.
  for (const char* leftover : {"", ".res", ".set", ".Dps"}) {
    EXPECT_FALSE(fileExists(output + leftover)) << leftover;
  }
  // A build with neither -o nor --install is a usage error and exits 2, unlike the 1 of a build
  // that fails.
  EXPECT_EQ(runProgram(s.root, {NIMBOSS_PROGRAM, "build", s.project}).exitCode, 2);
}

// Every file below the root, relative to it, sorted, leaving out what the runs print.
std::vector<std::string> filesBelow(const TempRoot& root) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
    const std::string name = std::filesystem::relative(entry.path(), root.path()).string();
    if (name != "stdout.txt" && name != "stderr.txt") found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(BuildCommandTest, AFileSizeLimitFailsTheBuildWithAMessageAndLeavesNothing) {
  Scene s;
  // A large music file, so the limit can fall inside the pack rather than the player.
  writeFile(s.music, std::string(1 << 20, 'm'));
  const std::uint64_t player = readFile(NIMBOSS_PLAYER_BINARY).size();
  const std::string output = s.root.file("out/Sea.exe");
  writeFile(s.root.file("out/Older.exe"), "an older screen saver");
  std::filesystem::create_directories(s.root.file("tmp"));
  // The limits are 64 KiB, or the player's size plus 256 KiB. The second lies below the player
  // plus the 1 MiB music file.
  struct Case {
    const char* name;
    std::uint64_t limitBytes;
    const char* target;
  };
  const Case cases[] = {
      {"in the template copy", 64 * 1024, "Sea.exe"},
      {"in the pack", player + 256 * 1024, "Sea.exe"},
      {"replacing a file", player + 256 * 1024, "Older.exe"},
  };
  const std::vector<std::string> before = filesBelow(s.root);
  for (const Case& c : cases) {
    const std::string target = s.root.file(std::string("out/") + c.target);
    // bash counts the limit in KiB.
    const Finished built =
        runProgram(s.root, {"bash", "-c", "ulimit -f \"$1\"; shift; exec \"$@\"", "bash",
                            std::to_string(c.limitBytes / 1024), NIMBOSS_PROGRAM, "build",
                            s.project, "-o", target, "--replace"});
    EXPECT_EQ(built.exitCode, 1) << c.name << ": " << built.err;
    EXPECT_NE(built.err.find("Error: The screen saver could not be created.\n"), std::string::npos)
        << c.name << ": " << built.err;
    // The build's message must include the system's text for a write past the file size limit.
    EXPECT_NE(built.err.find("File too large"), std::string::npos) << c.name << ": " << built.err;
    // The tree must match the listing taken before any case, so nothing partial survives. The
    // older file keeps its content even in the case that tried to replace it.
    EXPECT_EQ(filesBelow(s.root), before) << c.name;
    EXPECT_EQ(readFile(s.root.file("out/Older.exe")), "an older screen saver") << c.name;
  }
  EXPECT_FALSE(fileExists(output));
}

TEST(BuildCommandTest, InstallModeInstallsIntoTheSandboxAndUninstallsAgain) {
  Scene s;
  // Another scrambled template than the program folder's, named on the command line.
  const std::string copied = s.root.file("templates/ZORuva.Bfq");
  writeFile(copied, readFile(NIMBOSS_PLAYER_TEMPLATE));
  const Finished built = runProgram(
      s.root, {NIMBOSS_PROGRAM, "build", s.project, "--install", "Sea", "--template", copied});
  ASSERT_EQ(built.exitCode, 0) << built.err;

  const std::string installed = s.root.file("home/.local/share/nimboss/screensavers/Sea.Scr");
  // installed.size() - 7 drops the trailing "Sea.Scr", leaving the folder path with its final
  // slash.
  EXPECT_EQ(built.out, "The screen saver Sea.Scr was installed in \"" +
                           installed.substr(0, installed.size() - 7) +
                           "\" and is now the current screen saver.\n")
      << "it names where the screen saver is, not a work folder that is gone";
  const std::string file = readFile(installed);
  const std::string player = readFile(NIMBOSS_PLAYER_BINARY);
  // An installed screen saver carries no pack. Its length is the player plus 60 records (40 + 5·3
  // + 2·1 + 3), record 2 reads 0, and the media records hold the source paths while the offset
  // records are empty.
  ASSERT_EQ(file.size(), player.size() + 128u * (40 + 5 * 3 + 2 * 1 + 3));
  EXPECT_EQ(recordText(file, 2, player.size()), "0");
  EXPECT_EQ(recordText(file, 41, player.size()), s.images[0]);
  EXPECT_EQ(recordText(file, 44, player.size()), s.music);
  EXPECT_EQ(recordText(file, 45, player.size()), "");

  // Lines in the key store are tab-separated, and the key's backslashes appear doubled in the
  // file.
  const std::string store = readFile(s.root.file("home/.config/nimboss/keys"));
  const std::string key =
      "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\UnInstall\\\\Sea.Scr";
  EXPECT_NE(store.find("V\t" + key + "\tDisplayName\tSea.Scr\n"), std::string::npos) << store;
  EXPECT_NE(store.find("V\t" + key + "\tUninstallString\t" + installed + " /U\n"),
            std::string::npos)
      << store;
  // The current screen saver is recorded under SCRNSAVE.EXE with the installed path.
  EXPECT_NE(store.find("SCRNSAVE.EXE\t" + installed + "\n"), std::string::npos) << store;

  const Finished inspected = runProgram(s.root, {installed, "--inspect"});
  EXPECT_EQ(inspected.exitCode, 0) << inspected.err;
  // The installed file reports that its media are referenced by path and lists the music by its
  // source path.
  EXPECT_NE(inspected.out.find("form: paths\n"), std::string::npos);
  EXPECT_NE(inspected.out.find("music 1: " + s.music + "\n"), std::string::npos);

  // Running the installed file with /U must remove the file and every key-store line that names
  // Sea.Scr.
  const Finished removed = runProgram(s.root, {installed, "/U"});
  EXPECT_EQ(removed.exitCode, 0) << removed.err;
  EXPECT_FALSE(fileExists(installed));
  const std::string after = readFile(s.root.file("home/.config/nimboss/keys"));
  EXPECT_EQ(after.find("Sea.Scr"), std::string::npos) << after;
}

}  // namespace

namespace {

// Sets an environment variable for one scope.
class ScopedVariable {
 public:
  // Keeps any previous value, so the destructor can restore it, or unset a variable that did not
  // exist before. Copying is deleted so that this restore happens only once.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* previous = std::getenv(name)) previous_ = previous;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals passed here
  // do.
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(BuildCommandTest, UninstallRemovesItsEntriesWhenItsFolderIsReachedThroughALink) {
  Scene s;
  // The whole sandbox seen through a symbolic link, as a home folder that is a link would be.
  std::string real = s.root.path();
  real.pop_back();
  const std::string link = real + "-link";
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  // Removes the link when the scope ends, even if an ASSERT returns early. removeLink is declared
  // after link, so it runs while link's string still exists.
  const std::unique_ptr<const char, void (*)(const char*)> removeLink(
      link.c_str(), [](const char* made) { unlink(made); });
  // The sandbox is named through the link, so the installed path and the uninstall string carry
  // the link, while the test reads the keys and xscreensaver files through the real folder.
  const ScopedVariable root("NIMBOSS_ROOT", link + "/");
  // An xscreensaver on the path, so the installation registers the screen saver with it.
  writeFile(s.root.file("bin/xscreensaver"), "#!/bin/sh\n");
  ASSERT_EQ(chmod(s.root.file("bin/xscreensaver").c_str(), 0755), 0);
  // The bin folder comes first on PATH, so this xscreensaver is found before any other.
  const ScopedVariable path("PATH", s.root.file("bin") + ":" + std::getenv("PATH"));

  const Finished built =
      runProgram(s.root, {NIMBOSS_PROGRAM, "build", s.project, "--install", "Sea"});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  const std::string installed = link + "/home/.local/share/nimboss/screensavers/Sea.Scr";
  const std::string keys = s.root.file("home/.config/nimboss/keys");
  const std::string xscreensaver = s.root.file("home/.xscreensaver");
  ASSERT_NE(readFile(keys).find(installed + " /U\n"), std::string::npos) << readFile(keys);
  ASSERT_NE(readFile(xscreensaver).find("Sea.Scr"), std::string::npos) << readFile(xscreensaver);

  // Uninstalling through the linked path must still find and remove both the key-store line and
  // the xscreensaver entry written at install.
  const Finished removed = runProgram(s.root, {installed, "/U"});
  EXPECT_EQ(removed.exitCode, 0) << removed.err;
  EXPECT_FALSE(fileExists(installed));
  EXPECT_EQ(readFile(keys).find("Sea.Scr"), std::string::npos) << readFile(keys);
  EXPECT_EQ(readFile(xscreensaver).find("Sea.Scr"), std::string::npos) << readFile(xscreensaver);
}

}  // namespace
