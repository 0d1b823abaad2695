/*
 * Builds the shared state for builder tests inside a temporary root. System paths point their
 * program folder at root/program, and a key-value store and screen-saver integration are made on
 * those paths. A scrambled program template is written there in the constructor, before any test
 * body runs. context() bundles the fixture's members into a BuildContext, media() writes
 * pseudo-random files, and filesBelowRoot() lists what is left on disk.
 */
#include "tests/editor/builder/builder_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "editor/builder/scramble_file.h"
#include "editor/builder/template_key.h"

// A linear congruential generator; each byte is bits 16 to 23 of the state. The same length and
// seed always give the same bytes, so tests can compare the content of their files.
std::string patternBytes(std::size_t length, unsigned seed) {
  std::string bytes(length, '\0');
  // Mixing the seed first makes neighbouring seeds start far apart.
  unsigned state = seed * 2654435761u + 1;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

BuilderFixture::BuilderFixture()
    : paths(SystemPaths::fromEnvironment().withProgramFolder(root.file("program"))),
      programFolder(root.file("program/")),
      store(KeyValueStore::of(paths)),
      integration(paths, store, ScreenSaverIntegration::XScreensaver::NotInstalled) {
  // The template starts with the four ELF magic bytes, followed by 5000 pattern bytes.
  templateBytes =
      "\x7F"
      "ELF" +
      patternBytes(5000, 99);
  writeFile(programFolder + "ZORuva.Bfq", templateBytes);
  LocalFileSystem local;
  RecordingFrameClock quiet;
  // The template is scrambled in place with the template key, through the real local file system.
  EXPECT_TRUE(ScrambleFile(local, programFolder + "ZORuva.Bfq", kTemplateKeyWord, quiet).ok());
  project.ApplyOptions(controls);
}

std::string BuilderFixture::media(const std::string& name, std::size_t length, unsigned seed) {
  const std::string path = root.file("media/" + name);
  writeFile(path, patternBytes(length, seed));
  return path;
}

BuildContext BuilderFixture::context() {
  return BuildContext{project,
                      controls,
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

// Paths are relative to the root and include only regular files, so folders and links are not
// counted.
std::vector<std::string> BuilderFixture::filesBelowRoot() const {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
    if (entry.is_regular_file()) {
      found.push_back(std::filesystem::relative(entry.path(), root.path()).string());
    }
  }
  // The list is sorted so that comparisons do not depend on the order the directory returns its
  // entries.
  std::sort(found.begin(), found.end());
  return found;
}
