/*
 * Generates repeatable pseudo-random bytes, wraps a body in a minimal 64-bit ELF image, and sets
 * up the shared builder fixture under its temporary root. The constructor writes that ELF image
 * into the program folder, keeps the plain bytes in templateBytes, and then scrambles the file on
 * disk with ScrambleFile under kTemplateKeyWord. context() bundles the fixture's members and the
 * template path into a BuildContext for the code under test. filesBelowRoot lists what a test left
 * on disk.
 */
#include "tests/builder/builder_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "formats/scramble_file.h"
#include "formats/template_key.h"

// Each byte is bits 16 to 23 of a linear congruential state that advances once per byte. The same
// length and seed always give the same bytes, so a test can regenerate the content it expects.
std::string patternBytes(std::size_t length, unsigned seed) {
  std::string bytes(length, '\0');
  // The seed is multiplied and then offset by one, so seed 0 starts the recurrence at state 1
  // rather than 0.
  unsigned state = seed * 2654435761u + 1;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

// Lays out a 64-byte header, then the body at offset 64, then a 128-byte table of two 64-byte
// section entries. Example: a 5000-byte body gives a 5192-byte file, with the table offset 5064
// written at 0x28.
std::string smallProgram(const std::string& body) {
  std::string bytes(64, '\0');
  // Stores the low `count` bytes of value, least significant first, at offset `at` in the header.
  const auto put = [&](std::size_t at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
      bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
  };
  bytes.replace(0, 4,
                "\x7F"
                "ELF");
  bytes[4] = 2;  // 64-bit
  bytes[5] = 1;  // little-endian
  bytes[6] = 1;
  put(0x10, 2, 2);                 // an executable
  put(0x12, 0x3E, 2);              // for x86-64
  put(0x14, 1, 4);                 // version
  put(0x28, 64 + body.size(), 8);  // the section headers follow the body
  put(0x34, 64, 2);                // header size
  put(0x3A, 64, 2);                // section header size
  put(0x3C, 2, 2);                 // two sections: the empty one and the body
  bytes += body;
  std::string sections(128, '\0');
  // Offsets given to section() are relative to the second entry, which starts 64 bytes into the
  // table; the first entry stays all zero.
  const auto section = [&](std::size_t at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
      sections[64 + at + static_cast<std::size_t>(i)] =
          static_cast<char>((value >> (8 * i)) & 0xFF);
    }
  };
  section(0x04, 1, 4);            // bytes in the file
  section(0x18, 64, 8);           // from the end of the header
  section(0x20, body.size(), 8);  // for the whole body
  return bytes + sections;
}

// Members are initialised in declaration order. That puts root before paths and programFolder,
// which use it, and paths before store and integration, which take it.
BuilderFixture::BuilderFixture()
    : paths(SystemPaths::fromEnvironment().withProgramFolder(root.file("program"))),
      programFolder(root.file("program/")),
      store(KeyValueStore::of(paths)),
      integration(paths, store, ScreenSaverIntegration::XScreensaver::NotInstalled) {
  // Lets holdFinishedProgress read the last percentage the recorder saw; both objects are members
  // of this fixture and live as long as it does.
  view.shownProgress = &progress.shown;
  // A 5000-byte pattern with seed 99 inside the ELF wrapper, kept here in plain form before the
  // copy on disk is scrambled.
  templateBytes = smallProgram(patternBytes(5000, 99));
  writeFile(programFolder + "ZORuva.Bfq", templateBytes);
  LocalFileSystem local;
  RecordingFrameClock quiet;
  // Uses its own file system and clock rather than the fixture's files and clock, so the
  // scrambling adds nothing to what those record. A failure is reported but does not stop
  // construction.
  EXPECT_TRUE(ScrambleFile(local, programFolder + "ZORuva.Bfq", kTemplateKeyWord, quiet).ok());
  // Applies the options as they stand before any test changes them.
  project.ApplyOptions(options);
}

// The seed lets a test give each media file its own content, so a byte taken from the wrong file
// shows.
std::string BuilderFixture::media(const std::string& name, std::size_t length, unsigned seed) {
  const std::string path = root.file("media/" + name);
  writeFile(path, patternBytes(length, seed));
  return path;
}

// The template path is derived from paths through programTemplatePath, so it follows whatever
// program folder paths names.
BuildContext BuilderFixture::context() {
  return BuildContext{project,
                      options,
                      prompts,
                      paths,
                      clock,
                      progress,
                      view,
                      files,
                      store,
                      integration,
                      programTemplatePath(paths),
                      programFolder};
}

// Only regular files are listed, and each as a path relative to the root, so the list does not
// depend on where the temporary root was made. Sorting removes the directory iterator's
// unspecified order, so the result can be compared with a fixed list.
std::vector<std::string> BuilderFixture::filesBelowRoot() const {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
    if (entry.is_regular_file()) {
      found.push_back(std::filesystem::relative(entry.path(), root.path()).string());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}
