#pragma once

// The project file ".QVX": a record file that keeps a screen saver under construction — the
// media list with every image's caption, position and mask, the background, the text-effect,
// transition and output options — so it can be opened and edited again. This file holds only
// the format: encoding and decoding the records. The Save and Open commands, with their
// questions and messages, live in project_commands.h.

#include <cstdint>
#include <optional>
#include <string>

#include "model/screen_saver_project.h"
#include "platform/system/file_system.h"
#include "platform/system/result.h"

// Record numbers of the project file. Records 23, 25 to 27 and 30 to 40 are never written;
// the media list starts after record 40.
enum ProjectRecord : std::int64_t {
  kProjectApplyMaskToAll = 1,
  kProjectApplyCaptionToAll = 2,
  kProjectBackgroundKind = 3,
  kProjectGradientFromColor = 4,
  kProjectBackgroundColor = 5,
  kProjectFontSize = 6,
  kProjectFontColor = 7,
  kProjectFontBold = 8,
  kProjectShadowColor = 9,
  kProjectFontName = 10,
  kProjectImageCount = 11,
  kProjectMusicCount = 12,
  kProjectDisplayOrder = 13,
  kProjectInterval = 14,
  kProjectUseShadow = 15,
  kProjectNoExport = 16,
  kProjectPeriod = 17,
  kProjectInstallMode = 18,
  kProjectBackgroundPicture = 19,
  kProjectPhraseCount = 20,
  kProjectDisplayEvery = 21,
  kProjectShadowDepth = 22,
  kProjectStretchImages = 24,
  kProjectSelectedTransitions = 28,
  kProjectSelectedTextEffects = 29,
  kProjectMediaBase = 40,  // media entry k is record 40 + k
};

// The number of records of the project file of `project`: 40 + L + 3n + p.
std::int64_t projectRecordCount(const ScreenSaverProject& project);

// The first value of `project` that does not fit a record (over 126 bytes), described for the
// user with the image or phrase it belongs to; nullopt when everything fits.
std::optional<std::string> overlongProjectValue(const ScreenSaverProject& project);

// Writes the project file of `project` (whose current values were already committed and whose
// options were gathered). The file is written beside `path` and renamed over it only when every
// byte was written, so a failed save never costs the project that was there. Refuses, writing
// nothing, when a value does not fit a record.
Status writeProjectFile(FileSystem& files, const std::string& path,
                        const ScreenSaverProject& project);

// The name the project is written under before it replaces `path`.
std::string projectSavingPath(const std::string& path);

// Reads the project file at `path` into `into`: the media list, the per-image settings, the
// options and the phrases. The file is checked completely — counts that are not numbers or do
// not fit the file, a record that is cut short or claims more than 126 bytes, values out of
// range, image entries that do not match the image count — and a file that fails any check
// changes nothing in `into` and gives a message naming the record. Font colour, bold and
// shadow colour keep their values in `into` when their records are empty; an empty interval
// or period reads as 0, which ApplyOptions turns into the default.
Status readProjectFile(const std::string& path, ScreenSaverProject& into);
// The same for a project file whose bytes are in memory; `name` stands for it in messages.
Status readProjectBytes(std::string bytes, const std::string& name, ScreenSaverProject& into);
