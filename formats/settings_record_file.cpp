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

// What a record may hold, for the checks of checkSettingsOptions.
enum class Holds {
  Text,         // any text that fits
  Empty,        // nothing: the record is not written
  Flag,         // "0" or "1"
  Int32,        // any 32-bit number in the editor's decimal form
  Typed,        // digits as typed into a box, or empty, within the range
  Digits,       // digits, or empty ("Display Every")
  Range,        // a number in the editor's decimal form within the range
  ShadowDepth,  // "4" or "1"
  Selection,    // a raw record of "1" and spaces
};

struct RecordRule {
  std::int64_t record;
  const char* what;
  Holds holds;
  std::int32_t min = 0;
  std::int32_t max = 0;
};

// The largest font size the editor keeps; its font dialog offers 10 to 50.
constexpr std::int32_t kMaxFontSize = 1000;

constexpr RecordRule kOptionRules[] = {
    {4, "not used", Holds::Empty},
    {kSettingsFontName, "the font name", Holds::Text},
    {kSettingsFontSize, "the font size", Holds::Range, 1, kMaxFontSize},
    {kSettingsFontColor, "the font colour", Holds::Int32},
    {kSettingsFontBold, "bold font", Holds::Flag},
    {kSettingsShadowColor, "the shadow colour", Holds::Int32},
    {10, "not used", Holds::Empty},
    {kSettingsDisplayOrder, "the display order", Holds::Range, 1, 2},
    {kSettingsInterval, "the interval", Holds::Typed, 1, 99},
    {15, "not used", Holds::Empty},
    {kSettingsNoExport, "no export", Holds::Flag},
    {kSettingsPeriod, "the transition period", Holds::Typed, 1, 299},
    {18, "not used", Holds::Empty},
    {19, "not used", Holds::Empty},
    {20, "not used", Holds::Empty},
    {kSettingsDisplayEvery, "Display Every", Holds::Digits},
    {kSettingsShadowDepth, "the shadow depth", Holds::ShadowDepth},
    {24, "not used", Holds::Empty},
    {kSettingsBackgroundKind, "the background kind", Holds::Range, 1, 3},
    {kSettingsGradientFromColor, "the gradient colour", Holds::Int32},
    {kSettingsBackgroundColor, "the background colour", Holds::Int32},
    {kSettingsSelectedTransitions, "the selected transitions", Holds::Selection},
    {kSettingsSelectedTextEffects, "the selected text effects", Holds::Selection},
    {kSettingsStretchImages, "stretch images", Holds::Flag},
};

// Why `text` is not what `rule` allows; empty when it is.
std::string refusal(const RecordRule& rule, const std::string& text) {
  const std::optional<std::int32_t> number = parseDecimal(text);
  const bool editorForm = number && decimalText(*number) == text;
  const std::string range = decimalText(rule.min) + " to " + decimalText(rule.max);
  switch (rule.holds) {
    case Holds::Text:
      return {};
    case Holds::Empty:
      return text.empty() ? std::string() : "is not empty";
    case Holds::Flag:
      return text == "0" || text == "1" ? std::string() : "is not \"0\" or \"1\"";
    case Holds::Int32:
      return editorForm ? std::string() : "is not a number";
    case Holds::Typed:
      if (text.empty()) return {};
      if (!isDigitText(text) || !number) return "is not a number";
      return *number >= rule.min && *number <= rule.max ? std::string() : "is outside " + range;
    case Holds::Digits:
      return isDigitText(text) ? std::string() : "holds more than digits";
    case Holds::Range:
      if (!editorForm) return "is not a number";
      return *number >= rule.min && *number <= rule.max ? std::string() : "is outside " + range;
    case Holds::ShadowDepth:
      return text == "4" || text == "1" ? std::string() : "is not \"4\" or \"1\"";
    case Holds::Selection:
      if (text.size() != static_cast<std::size_t>(kRecordBytes)) return "is cut short";
      for (const char c : text) {
        if (c != '1' && c != ' ') return "holds more than \"1\" and spaces";
      }
      return {};
  }
  return "cannot be checked";
}

Status checkRecord(const SettingsRecordLookup& lookup, const RecordRule& rule) {
  Result<std::string> text = lookup(rule.record);
  if (!text) return Failure{text.message()};
  const std::string why = refusal(rule, *text);
  if (why.empty()) return {};
  return Failure{"record " + decimalText(rule.record) + " (" + rule.what + ") holds \"" +
                 printableText(*text) + "\", which " + why};
}

}  // namespace

std::string printableText(std::string_view bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (c < 0x20 || c == 0x7F || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

Status checkSettingsOptions(const SettingsRecordLookup& lookup, std::int32_t images,
                            std::int32_t music, std::int32_t phrases) {
  for (const RecordRule& rule : kOptionRules) {
    if (Status checked = checkRecord(lookup, rule); !checked) return checked;
  }
  Result<std::string> kind = lookup(kSettingsBackgroundKind);
  if (!kind) return Failure{kind.message()};
  if (*kind != "3") {
    if (Status checked = checkRecord(
            lookup, {kSettingsBackgroundPicture, "the background picture", Holds::Range, 0, 0});
        !checked) {
      return checked;
    }
  }
  for (std::int64_t record = 32; record <= kSettingsMediaBase; ++record) {
    if (Status checked = checkRecord(lookup, {record, "not used", Holds::Empty}); !checked) {
      return checked;
    }
  }
  const std::int64_t n = images;
  const std::int64_t base = kSettingsMediaBase + 2 * (n + music);
  for (std::int64_t l = 1; l <= n; ++l) {
    const RecordRule rules[] = {
        {base + l, "a caption", Holds::Text},
        {base + n + l, "a caption position", Holds::Range, 0, 6},
        {base + 2 * n + l, "a mask", Holds::Range, 0, 7},
    };
    for (const RecordRule& rule : rules) {
      if (Status checked = checkRecord(lookup, rule); !checked) return checked;
    }
  }
  for (std::int64_t l = 1; l <= phrases; ++l) {
    if (Status checked = checkRecord(lookup, {base + 3 * n + l, "a phrase", Holds::Text});
        !checked) {
      return checked;
    }
  }
  return {};
}

std::int64_t settingsRecordCount(std::int32_t images, std::int32_t music, std::int32_t phrases) {
  return kSettingsMediaBase + 5 * std::int64_t{images} + 2 * std::int64_t{music} + phrases;
}

std::vector<SettingsRecordValue> settingsRecords(const ScreenSaverProject& project,
                                                 const MediaCollection& media, SettingsForm form) {
  const bool packaged = form == SettingsForm::Packaged;
  const std::int64_t n = media.imageCount;
  const std::int64_t m = media.musicCount;
  const std::int64_t base = kSettingsMediaBase + 2 * (n + m);  // B
  const auto entryOf = [&](const MediaFile& file) {
    return packaged ? packagedMediaEntry(file) : file.path;
  };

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
    if (packaged) {
      records.push_back({kSettingsMediaBase + n + m + l,
                         decimal(media.offsetOf(static_cast<std::size_t>(l))), false, ""});
    }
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
      Result<std::string> encoded = encodeTextRecord(value.text);
      if (!encoded) return Failure{encoded.message()};
      bytes = *encoded;
    }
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
  if (Status written = out.value()->write(image->data(), image->size()); !written) return written;
  return out.value()->close();
}
