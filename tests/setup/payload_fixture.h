#pragma once

// A payload folder made in the test: every payload file under its neutral name, each with
// bytes of its own (the programs runnable), and the payload's list of them, so a test can tell the
// installed files apart and compare them byte for byte.

#include <string>

#include "common/payload.h"
#include "setup/installer.h"

// Writes the payload into `folder` and returns it with a trailing '/'.
std::string makePayload(const std::string& folder);

// Writes the payload's own list for the payload files now in `folder` (ending in '/').
void writePayloadList(const std::string& folder);

// The build's installer folder `built` copied into `folder` (ending in '/'); rows the build has
// no file for yet get makePayload's bytes, and then a list that knows them. Returns `folder`.
std::string copyBuiltPayload(const std::string& folder, const std::string& built);

// The bytes makePayload writes for `file`.
std::string payloadBytes(const PayloadFile& file);

// An observer that keeps every progress value and line.
class RecordingObserver : public InstallObserver {
 public:
  void setProgress(float percent) override { progress.push_back(percent); }
  void report(const std::string& line) override { lines.push_back(line); }
  void letEventsRun() override { ++eventRuns; }
  bool abandoned() const override { return abandonAfter >= 0 && copiedLines() > abandonAfter; }

  int copiedLines() const;

  std::vector<float> progress;
  std::vector<std::string> lines;
  int eventRuns = 0;
  // Abandons once this many files were copied; -1: never.
  int abandonAfter = -1;
};
