/*
 * Turns a project and its media into the numbered record values a created screen saver carries, in
 * a plain or packaged form. settingsRecords builds the one list of values, and each consumer
 * rebuilds it. overlongSettingsValue finds the first text too long for a record, and
 * unwritableSettingsValue also runs checkSettingsOptions over the same values. settingsRecordImage
 * lays every record into a zero-filled image, which WriteSettingsRecordFile writes to a new file
 * in one call.
 */
#include "formats/settings_record_file.h"

#include <cstdio>
#include <map>
#include <memory>

#include "formats/decimal_text.h"
#include "formats/record_file.h"
#include "formats/selection_string.h"

namespace {

std::string flag(bool value) {
  return value ? "1" : "0";
}

std::string decimal(std::uint64_t value) {
  return std::to_string(value);
}

}  // namespace

std::vector<SettingsRecordValue> settingsRecords(const ScreenSaverProject& project,
                                                 const MediaCollection& media, SettingsForm form) {
  const bool packaged = form == SettingsForm::Packaged;
  const std::int64_t n = media.imageCount;
  const std::int64_t m = media.musicCount;
  // Media records take twice n + m slots after kSettingsMediaBase. With 3 images and 1 music file,
  // paths are at offsets 1 to 4 and packaged offsets at 5 to 8. Captions then start at B + 1,
  // positions at B + 4, masks at B + 7 and phrases at B + 10.
  const std::int64_t base = kSettingsMediaBase + 2 * (n + m);  // B
  // Packaged entries go through packagedMediaEntry; plain ones keep the file's path.
  const auto entryOf = [&](const MediaFile& file) {
    return packaged ? packagedMediaEntry(file) : file.path;
  };

  // Only the two selections are raw; values built by decimalText or flag carry no name, so an
  // overlong one would be named by its record number.
  std::vector<SettingsRecordValue> records = {
      {kSettingsVersion, kPackageVersion, false, ""},
      {kSettingsPackLength, packaged ? decimal(media.packLength()) : "0", false, ""},
      {kSettingsLastEntry, decimalText(kSettingsMediaBase + n + m), false, ""},
      {kSettingsFontName, project.FontName, false, "the font name"},
      {kSettingsFontSize, decimalText(project.FontSize), false, ""},
      {kSettingsFontColor, decimalText(project.FontColor), false, ""},
      {kSettingsFontBold, flag(project.FontBold), false, ""},
      {kSettingsShadowColor, decimalText(project.ShadowColor), false, ""},
      {kSettingsImageCount, decimalText(n), false, ""},
      {kSettingsMusicCount, decimalText(m), false, ""},
      {kSettingsDisplayOrder, decimalText(project.DisplayOrder), false, ""},
      {kSettingsInterval, project.IntervalSeconds, false, "the interval"},
      {kSettingsNoExport, flag(project.NoExport), false, ""},
      {kSettingsPeriod, project.TransitionPeriodPercent, false, "the transition period"},
      {kSettingsPhraseCount, decimalText(project.PhraseCount()), false, ""},
      {kSettingsDisplayEvery, project.DisplayEvery, false, "the Display Every number"},
      {kSettingsShadowDepth, decimalText(project.UseShadow ? 4 : 1), false, ""},
      {kSettingsBackgroundKind, decimalText(static_cast<int>(project.Background)), false, ""},
      {kSettingsGradientFromColor, decimalText(project.GradientFromColor), false, ""},
      {kSettingsBackgroundColor, decimalText(project.BackgroundColor), false, ""},
      {kSettingsStretchImages, flag(project.StretchImages), false, ""},
      {kSettingsSelectedTransitions, encodeSelectionString(project.SelectedTransitions), true, ""},
      {kSettingsSelectedTextEffects, encodeSelectionString(project.SelectedTextEffects), true, ""},
      {kSettingsBackgroundPicture,
       project.Background == BackgroundKind::Picture && media.background
           ? entryOf(*media.background)
           : "0",
       false, "the path of the background picture"},
  };
  for (std::int64_t l = 1; l <= n + m; ++l) {
    const MediaFile& file = media.items[static_cast<std::size_t>(l - 1)];
    // Offsets are written only in the packaged form; otherwise their records are absent from the
    // list and stay zeros in the image.
    if (packaged) {
      records.push_back({kSettingsMediaBase + n + m + l,
                         decimal(media.offsetOf(static_cast<std::size_t>(l))), false, ""});
    }
    // Items 1 to n are images and the rest music, e.g. with n = 3 item 4 is "music file 1".
    const std::string what = l <= n ? "the path of image " + decimalText(l)
                                    : "the path of music file " + decimalText(l - n);
    records.push_back({kSettingsMediaBase + l, entryOf(file), false, what});
  }
  for (std::int32_t l = 1; l <= n; ++l) {
    const ImageSettings& slot = project.ImageSlot(l);
    records.push_back({base + l, slot.caption, false,
                       "the caption of image " + decimalText(l) + " (" + slot.path + ")"});
    records.push_back({base + n + l, decimalText(slot.position), false, ""});
    records.push_back({base + 2 * n + l, decimalText(slot.mask), false, ""});
  }
  for (std::int32_t l = 1; l <= project.PhraseCount(); ++l) {
    records.push_back({base + 3 * n + l, project.Phrases[static_cast<std::size_t>(l - 1)], false,
                       "phrase " + decimalText(l)});
  }
  return records;
}

std::optional<std::string> overlongSettingsValue(const ScreenSaverProject& project,
                                                 const MediaCollection& media, SettingsForm form) {
  for (const SettingsRecordValue& value : settingsRecords(project, media, form)) {
    // Raw records hold 128 bytes without a count, so only text records are measured; the first
    // overlong value is the one reported.
    if (value.raw || value.text.size() <= kMaxRecordTextBytes) continue;
    return overlongTextMessage(value.what, value.record, value.text, "a screen saver",
                               "Please shorten it and create the screen saver again.");
  }
  return std::nullopt;
}

std::optional<std::string> unwritableSettingsValue(const ScreenSaverProject& project,
                                                   const MediaCollection& media,
                                                   SettingsForm form) {
  if (std::optional<std::string> overlong = overlongSettingsValue(project, media, form)) {
    return overlong;
  }
  std::map<std::int64_t, std::string> written;
  for (SettingsRecordValue& value : settingsRecords(project, media, form)) {
    // Keyed by record number for lookup; a record absent from the list reads as the empty text, as
    // a reader finds an unwritten record.
    written[value.record] = std::move(value.text);
  }
  const auto lookup = [&](std::int64_t record) -> Result<std::string> {
    const auto found = written.find(record);
    return found == written.end() ? std::string() : found->second;
  };
  if (Status checked =
          checkSettingsOptions(lookup, media.imageCount, media.musicCount, project.PhraseCount());
      !checked) {
    std::string message = checked.message();
    // Capitalises the message's first letter, e.g. "interval ..." becomes "Interval ...", to open
    // the sentence.
    message[0] = static_cast<char>(message[0] - 'a' + 'A');
    return message + ". The screen saver would not play it; please change that value.";
  }
  return std::nullopt;
}

Result<std::string> settingsRecordImage(const ScreenSaverProject& project,
                                        const MediaCollection& media, SettingsForm form) {
  if (std::optional<std::string> refused = unwritableSettingsValue(project, media, form)) {
    return Failure{*refused};
  }
  const std::int64_t count =
      settingsRecordCount(media.imageCount, media.musicCount, project.PhraseCount());
  // Records never written stay zeros, as in a newly written record file.
  std::string image(static_cast<std::size_t>(count) * kRecordBytes, '\0');
  for (const SettingsRecordValue& value : settingsRecords(project, media, form)) {
    std::string bytes = value.text;
    if (!value.raw) {
      // encodeTextRecord refuses only texts over 126 bytes, which the check above has already
      // turned away; raw values are placed as they are.
      Result<std::string> encoded = encodeTextRecord(value.text);
      if (!encoded) return Failure{encoded.message()};
      bytes = *encoded;
    }
    // Record r occupies bytes (r - 1) * 128 to r * 128 - 1, e.g. record 2 at 128 to 255; that
    // 128-byte span is replaced by the encoded or raw bytes.
    image.replace(static_cast<std::size_t>(value.record - 1) * kRecordBytes, kRecordBytes, bytes);
  }
  return image;
}

Status WriteSettingsRecordFile(FileSystem& files, const std::string& output,
                               const ScreenSaverProject& project, const MediaCollection& media,
                               SettingsForm form) {
  Result<std::string> image = settingsRecordImage(project, media, form);
  if (!image) return image.status();
  Result<std::unique_ptr<FileSystem::Output>> out = files.create(output);
  if (!out) return out.status();
  // The whole image goes out in one write; close then reports any failure left from it.
  if (Status written = out.value()->write(image->data(), image->size()); !written) return written;
  return out.value()->close();
}
