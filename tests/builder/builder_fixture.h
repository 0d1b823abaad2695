#pragma once

// A small program folder, media and project for the builder's tests, all below one TempRoot:
// a stand-in player template (a small ELF program around a pattern, stored scrambled as the build
// stores the real one), media files of chosen lengths, and every piece of a BuildContext with
// the scripted and recording doubles.

#include <cstdint>
#include <string>
#include <vector>

#include "builder/build_context.h"
#include "formats/progress_sink.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temp_root.h"

class RecordingProgress : public ProgressSink {
 public:
  void showProgress(int percent) override { shown.push_back(percent); }
  std::vector<int> shown;
};

class RecordingBuildView : public BuildView {
 public:
  void focusTitleBox() override { ++titleFocused; }
  void holdFinishedProgress() override {
    heldAtProgress =
        shownProgress != nullptr && !shownProgress->empty() ? shownProgress->back() : 0;
  }
  int titleFocused = 0;
  // The progress shown so far, and the last of it when the view was asked to hold it (-1: never
  // asked).
  const std::vector<int>* shownProgress = nullptr;
  int heldAtProgress = -1;
};

// Bytes that differ from file to file, so a misplaced byte shows.
std::string patternBytes(std::size_t length, unsigned seed);

// A whole little ELF program around `body`: a header and a section table whose one section
// holds the body, so the program's length is the file's, as in a linked player.
std::string smallProgram(const std::string& body);

struct BuilderFixture {
  BuilderFixture();

  // Writes a media file below root/media/ and returns its path.
  std::string media(const std::string& name, std::size_t length, unsigned seed);
  BuildContext context();
  // Every file below the root, relative to it, sorted.
  std::vector<std::string> filesBelowRoot() const;

  TempRoot root;
  SystemPaths paths;
  std::string programFolder;
  std::string templateBytes;  // the unscrambled template
  ScreenSaverProject project;
  OptionValues options;
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  RecordingProgress progress;
  RecordingBuildView view;
  FaultyFileSystem files;
  KeyValueStore store;
  ScreenSaverIntegration integration;
};
