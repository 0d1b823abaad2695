#pragma once

// The writer of the settings record file that follows the player in a created screen saver:
// every option of the project and the entry of every media file, as records the player reads
// (the record map and its checks are in settings_records.h). It checks that every text fits a
// record before it writes anything, and it gathers no options itself (the caller has done
// that).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/media_table.h"
#include "formats/settings_records.h"
#include "model/screen_saver_project.h"
#include "platform/system/file_system.h"
#include "platform/system/result.h"

// Every record of the file in the order it is written: 1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14,
// 16, 17, 21, 22, 23, 25, 26, 27, 31, the selections 28 and 29, 30, for each media item its
// offset (packaged) and its entry, then per image the caption, position and mask, then the
// phrases.
std::vector<SettingsRecordValue> settingsRecords(const ScreenSaverProject& project,
                                                 const MediaCollection& media, SettingsForm form);

// The first value that does not fit a record (over 126 bytes), described for the user with
// the image or phrase it belongs to; nullopt when every value fits.
std::optional<std::string> overlongSettingsValue(const ScreenSaverProject& project,
                                                 const MediaCollection& media, SettingsForm form);

// The first value of the settings of `project` that the package reader would refuse, as a
// message for the user (an over-long text, or a value the checks above refuse); nullopt
// when every value can be written.
std::optional<std::string> unwritableSettingsValue(const ScreenSaverProject& project,
                                                   const MediaCollection& media, SettingsForm form);

// The bytes of the settings record file, made in memory; refuses, as the writer below does, a
// value that does not fit a record or that the package reader would refuse.
Result<std::string> settingsRecordImage(const ScreenSaverProject& project,
                                        const MediaCollection& media, SettingsForm form);

// Writes the settings record file to `output`; refuses, writing nothing, when a value does not
// fit a record or is one the package reader would refuse.
Status WriteSettingsRecordFile(FileSystem& files, const std::string& output,
                               const ScreenSaverProject& project, const MediaCollection& media,
                               SettingsForm form);
