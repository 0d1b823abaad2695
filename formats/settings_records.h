#pragma once

// The settings records a created screen saver carries after the player: the package's version
// text, the record numbers, the two forms of its media table, and the checks every option
// record must pass. The reader of a screen saver and the writer both use them; nothing here
// knows the project model.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/system/escaping.h"
#include "platform/system/result.h"

inline constexpr const char* kPackageVersion = "Version 2.6";

// Packaged: media entries are "jpg1000" (extension and length) with offsets into the pack that
// follows. Paths: install mode, the entries are the files' full paths and there is no pack.
enum class SettingsForm { Packaged, Paths };

// Record numbers of the settings record file.
enum SettingsRecord : std::int64_t {
  kSettingsVersion = 1,
  kSettingsPackLength = 2,
  kSettingsLastEntry = 3,
  kSettingsFontName = 5,
  kSettingsFontSize = 6,
  kSettingsFontColor = 7,
  kSettingsFontBold = 8,
  kSettingsShadowColor = 9,
  kSettingsImageCount = 11,
  kSettingsMusicCount = 12,
  kSettingsDisplayOrder = 13,
  kSettingsInterval = 14,
  kSettingsNoExport = 16,
  kSettingsPeriod = 17,
  kSettingsPhraseCount = 21,
  kSettingsDisplayEvery = 22,
  kSettingsShadowDepth = 23,
  kSettingsBackgroundKind = 25,
  kSettingsGradientFromColor = 26,
  kSettingsBackgroundColor = 27,
  kSettingsSelectedTransitions = 28,
  kSettingsSelectedTextEffects = 29,
  kSettingsBackgroundPicture = 30,
  kSettingsStretchImages = 31,
  kSettingsMediaBase = 40,  // media entry l is record 40 + l
};

// One record as written: a text record, or a raw 128-byte record (the two selections).
struct SettingsRecordValue {
  std::int64_t record = 0;
  std::string text;
  bool raw = false;
  std::string what;  // for a text that may be too long: "the caption of image 2 (/p/b.jpg)"
  bool operator==(const SettingsRecordValue& other) const {
    return record == other.record && text == other.text && raw == other.raw;
  }
};

// The number of records: 40 + 5n + 2m + p.
std::int64_t settingsRecordCount(std::int32_t images, std::int32_t music, std::int32_t phrases);

// How the checks below read a record: the text of a text record, the 128 bytes of a raw one
// (28 and 29). A record that cannot be read fails with the reason.
using SettingsRecordLookup = std::function<Result<std::string>(std::int64_t record)>;

// Checks every option record of a settings record file of `images`, `music` and `phrases`
// against the values the editor writes: the font (name, size 1 to 1000, colour, bold "0" or
// "1"), the shadow colour and depth ("4" or "1"), the display order (1 or 2), the interval
// (1 to 99) and period (1 to 299) as typed (digits, or empty), "Display Every" (digits, or
// empty), the flags ("0" or "1"), the background kind (1 to 3) and colours, the two selections
// ("1" or a space in each of their 128 characters), record 30 ("0" unless the background is a
// picture), every caption, caption position (0 to 6), mask (0 to 7) and phrase, and that the
// records nothing is written to are empty. Numbers the editor writes itself must be in its
// form (no spaces, no leading zeros, no "+"). The version, the counts and the media table are
// the package reader's to check. Fails naming the first record that holds anything else.
Status checkSettingsOptions(const SettingsRecordLookup& record, std::int32_t images,
                            std::int32_t music, std::int32_t phrases);
