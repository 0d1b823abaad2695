// Fuzzes the reader of the program settings file. Beyond not crashing: what was read can be
// written again, and the file written from it reads back with no problem into values that
// write the very same file.

#include <unistd.h>

#include "formats/settings_file.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Read {
  ScreenSaverProject project;
  ProgramSettings settings;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string first = fuzz::scratchPath("settings-1.ini");
  static const std::string second = fuzz::scratchPath("settings-2.ini");
  Read read;
  Result<SettingsReadOutcome> outcome = readSettingsBytes(
      std::string(reinterpret_cast<const char*>(data), size), "input", read.project, read.settings);
  fuzz::require(outcome.ok(), "bytes in memory always open");

  unlink(first.c_str());
  unlink(second.c_str());
  fuzz::require(writeSettingsFile(first, read.project, read.settings).ok(),
                "settings that were read can be written");
  Read again;
  Result<SettingsReadOutcome> reread = readSettingsFile(first, again.project, again.settings);
  fuzz::require(reread.ok() && reread->problems.empty(), "written settings read back whole");
  fuzz::require(writeSettingsFile(second, again.project, again.settings).ok(),
                "settings read back can be written");
  fuzz::require(fuzz::readBytes(first) == fuzz::readBytes(second),
                "settings read back write the same file");
  return 0;
}
