#pragma once

// The program settings file "NimboSS.ini": a record file in the program folder that carries
// the user's last options from one run of the editor to the next. It holds no media list and
// no per-image settings (those belong to a project). Reading reports every malformed value
// and leaves that field at its default; it shows nothing itself.

#include <cstdint>
#include <string>
#include <vector>

#include "model/screen_saver_project.h"
#include "platform/system/result.h"

inline constexpr const char* kSettingsFileName = "NimboSS.ini";

// Settings of the program itself, not of a project.
struct ProgramSettings {
  std::string SkinFile;  // full path of the skin; start-up sets the default before reading
  bool TooltipsEnabled = true;
  std::int32_t TooltipDelay = 500;  // milliseconds
};

// One value of the settings file that could not be used.
struct SettingsProblem {
  std::int64_t record = 0;
  std::string field;
  std::string text;    // the stored text, as read
  std::string reason;  // why it was not used
  // "record 6 (FontSize) holds "abc", which is not a number" — for the start-up error box.
  std::string description() const;
};

struct SettingsReadOutcome {
  std::vector<SettingsProblem> problems;
  // The stored background picture no longer exists: the background fell back to a solid
  // colour and the window says "Can't find the background picture file !".
  bool backgroundPictureMissing = false;
};

// Reads `path` into `project` and `settings`. Values that are missing (a shorter file from
// another version) keep their defaults silently; malformed ones keep their defaults and are
// listed. Fails only when the file cannot be opened. Does not call ApplyOptions.
Result<SettingsReadOutcome> readSettingsFile(const std::string& path, ScreenSaverProject& project,
                                             ProgramSettings& settings);
// The same for a settings file whose bytes are in memory; `name` stands for it in messages.
Result<SettingsReadOutcome> readSettingsBytes(std::string bytes, const std::string& name,
                                              ScreenSaverProject& project,
                                              ProgramSettings& settings);

// Values the settings file could not keep, each described for the user.
struct SettingsWriteOutcome {
  std::vector<std::string> notKept;
};

// Writes the settings into `path`, updating an existing file in place. A value over 126 bytes
// (a long path, a long phrase) is written as the empty text, so the next start reads its
// default, and is listed in the outcome; every other value is written. Fails only when the file
// cannot be written.
Result<SettingsWriteOutcome> writeSettingsFile(const std::string& path,
                                               const ScreenSaverProject& project,
                                               const ProgramSettings& settings);
