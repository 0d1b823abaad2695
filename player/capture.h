#pragma once

// Capture: plays a created screen saver headless on a CaptureClock, at a given size and for a
// given length of show time, without waiting — the same show as on a screen, only the clock and
// the output differ. Every shown frame can go to a numbered PNG file, and the statistics
// (pictures shown, effects played by name, frame count, and how long after the process started
// the first frame was complete) to standard output as JSON.

#include <cstdint>
#include <optional>
#include <string>

#include "formats/package_reader.h"

struct CaptureOptions {
  std::optional<std::string> framesFolder;
  double seconds = 10;
  int width = 320;
  int height = 240;
  std::optional<std::uint64_t> seed;
  bool stats = false;
};

// Returns the exit status: 0, or 1 with the reason on standard error.
int runCapture(const std::string& file, const PackageReader& package,
               const CaptureOptions& options);
