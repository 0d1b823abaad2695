// make_seeds FOLDER: writes the seed corpus of every fuzz target into FOLDER/<target>/, each
// seed a small, whole file made by the product's own writers (or, for picture headers, by the
// layouts the formats define), so libFuzzer starts from inputs that reach deep into each
// reader. Nothing is copied from elsewhere.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/project_file.h"
#include "formats/record_file.h"
#include "formats/settings_file.h"
#include "formats/settings_record_file.h"
#include "formats/skin_file.h"
#include "platform/system/local_file_system.h"

namespace {

std::string gFolder;

void fail(const std::string& what) {
  std::fprintf(stderr, "make_seeds: %s\n", what.c_str());
  std::exit(1);
}

std::string seedPath(const std::string& target, const std::string& name) {
  std::filesystem::create_directories(gFolder + target);
  return gFolder + target + "/" + name;
}

void writeSeed(const std::string& target, const std::string& name, const std::string& bytes) {
  std::FILE* out = std::fopen(seedPath(target, name).c_str(), "wb");
  if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
      std::fclose(out) != 0) {
    fail("cannot write " + name);
  }
}

std::string le(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

std::string be(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// Three images and a music file, each image with its own caption, position and mask.
ScreenSaverProject sampleProject() {
  ScreenSaverProject project;
  OptionValues options;
  project.ApplyOptions(options);
  project.ApplyCaptionToAll = false;
  project.ApplyMaskToAll = false;
  project.addImage("/m/dawn.jpg");
  project.addMusic("/m/waves.mp3");
  project.addImage("/m/noon.bmp");
  project.addImage("/m/dusk.gif");
  project.setImageSettings(1, "Dawn", kTopLeft, 1);
  project.setImageSettings(2, "", kCenter, 5);
  project.setImageSettings(3, "Dusk", kBottomMiddle, 7);
  // A phrase may hold any words, even those a listing uses for a record it cannot read.
  options.phraseText = "Hello\r\n(unreadable: sea)\r\n";
  options.displayEvery = "3";
  project.GatherOptions(options);
  return project;
}

void recordSeeds() {
  const std::string path = seedPath("record_file_fuzz", "texts-and-raw");
  Result<RecordFileWriter> out = RecordFileWriter::open(path, RecordFileWriter::Mode::Create);
  if (!out) fail(out.message());
  (void)out.value().writeText(1, kPackageVersion);
  (void)out.value().writeText(2, std::string(126, 'x'));
  (void)out.value().writeText(4, "");
  (void)out.value().writeRaw(5, std::string(32, '1') + std::string(96, ' '));
  if (!out.value().close()) fail("cannot write " + path);
  writeSeed("record_file_fuzz", "cut", std::string("\x0B\x00Version", 9));
}

void settingsSeeds() {
  ScreenSaverProject project = sampleProject();
  ProgramSettings settings{"/opt/nimboss/Skin/sapphire.skn", true, 500};
  if (!writeSettingsFile(seedPath("settings_file_fuzz", "sample"), project, settings)) {
    fail("cannot write the settings seed");
  }
  if (!writeSettingsFile(seedPath("settings_file_fuzz", "default"), ScreenSaverProject(),
                         ProgramSettings{})) {
    fail("cannot write the settings seed");
  }
}

void projectSeeds() {
  LocalFileSystem files;
  if (!writeProjectFile(files, seedPath("project_file_fuzz", "sample.QVX"), sampleProject())) {
    fail("cannot write the project seed");
  }
  ScreenSaverProject two;
  two.addImage("/a.jpg");
  two.addImage("/b.jpg");
  if (!writeProjectFile(files, seedPath("project_file_fuzz", "two.QVX"), two)) {
    fail("cannot write the project seed");
  }
}

// The smallest whole ELF program: a 64-bit header and nothing else, so its image ends at 64.
std::string smallestProgram() {
  std::string header =
      "\x7F"
      "ELF" +
      std::string(1, 2) + std::string(1, 1) + std::string(1, 1);
  header.resize(16, '\0');
  header += le(2, 2) + le(0x3E, 2) + le(1, 4) + le(0, 8) + le(0, 8) + le(0, 8) + le(0, 4);
  header += le(64, 2) + le(56, 2) + le(0, 2) + le(64, 2) + le(0, 2) + le(0, 2);
  return header;
}

void packageSeeds() {
  ScreenSaverProject project = sampleProject();
  project.Background = BackgroundKind::Picture;
  project.BackgroundPicture = "/m/sky.gif";
  MediaCollection media;
  media.background = MediaFile{"/m/sky.gif", 7};
  media.items = {{"/m/dawn.jpg", 10}, {"/m/noon.bmp", 0}, {"/m/dusk.gif", 5}, {"/m/waves.mp3", 3}};
  media.imageCount = 3;
  media.musicCount = 1;
  Result<std::string> packaged = settingsRecordImage(project, media, SettingsForm::Packaged);
  Result<std::string> paths = settingsRecordImage(project, media, SettingsForm::Paths);
  if (!packaged || !paths) fail("cannot make the package seeds");
  const std::string pack = "SKYSKYSDAWNDAWNDADUSKSEA";
  writeSeed("package_fuzz", "packaged", smallestProgram() + *packaged + pack);
  writeSeed("package_fuzz", "paths", smallestProgram() + *paths);
  writeSeed("package_fuzz", "settings-alone", *packaged + pack);
}

void pictureSeeds() {
  writeSeed("image_header_fuzz", "gif", "GIF89a" + le(40, 2) + le(30, 2) + "\xF7\x00\x00");
  writeSeed("image_header_fuzz", "bmp",
            "BM" + le(54 + 12, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(2, 4) + le(2, 4) +
                le(1, 2) + le(24, 2) + std::string(24, '\0') + std::string(12, '\x7F'));
  const std::string frame =
      "\xFF\xC0" + be(17, 2) + "\x08" + be(48, 2) + be(64, 2) + "\x03" + std::string(9, '\x11');
  writeSeed("image_header_fuzz", "jpeg",
            "\xFF\xD8\xFF\xE0" + be(16, 2) + "JFIF" + std::string(9, '\0') + frame + "\xFF\xD9");
  writeSeed("image_header_fuzz", "jpeg-late", std::string(100, 'x') + "\xFF\xD8\xFF" + frame);
}

void skinSeeds() {
  Result<std::string> two = packSkin({{"Picbtn0.gif", "GIF89a" + le(2, 2) + le(2, 2) + "\x80"},
                                      {"Title.bmp", "BM" + std::string(20, '\x01')}});
  Result<std::string> none = packSkin({});
  if (!two || !none) fail("cannot make the skin seeds");
  writeSeed("skin_file_fuzz", "two.skn", *two);
  writeSeed("skin_file_fuzz", "empty.skn", *none);
  // A colour description as the build writes one, and one with quoted and cut fields.
  writeSeed("skin_colors_fuzz", "whole.ini",
            "[pink]\r\nBackground=15788284\r\nLinkColor=7874760\r\nLinkHoverColor=13122680\r\n"
            "TextColor=4592750\r\nBoxBackColor=16579327\r\nBoxTextColor=3937370\r\n"
            "BorderDark=6563990\r\nBorderLight=16777215\r\nSeparator=11829990\r\nReserved=0\r\n"
            "GradientFirst=250\r\nGradientSecond=200\r\nGradientLetterA=A\r\n"
            "GradientLetterB=C\r\n");
  writeSeed("skin_colors_fuzz", "odd.ini",
            "[x]\n  \"Background=1,2\" tail,LinkColor=-5\rTextColor\nGradientLetterA=B");
}

// Ten silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz: 417 bytes each), after an ID3 tag
// and before trailing junk, as the MP3 length reader meets them.
void mp3Seeds() {
  std::string frames;
  for (int k = 0; k < 10; ++k) frames += "\xFF\xFB\x90\x64" + std::string(413, '\0');
  writeSeed("mp3_length_fuzz", "frames.mp3", frames);
  writeSeed("mp3_length_fuzz", "tagged.mp3",
            std::string("ID3\x03\x00\x00", 6) + be(0, 3) + "\x0A" + std::string(10, '\0') + frames +
                "TAG junk");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_seeds FOLDER\n", stderr);
    return 2;
  }
  gFolder = std::string(argv[1]) + "/";
  recordSeeds();
  settingsSeeds();
  projectSeeds();
  packageSeeds();
  pictureSeeds();
  skinSeeds();
  mp3Seeds();
  return 0;
}
