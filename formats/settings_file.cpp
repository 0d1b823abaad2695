/*
 * Reads and writes the program's settings file of fixed-numbered records. SettingsReader wraps a
 * RecordFileReader and the outcome's problem list, and each of its read helpers changes its target
 * only when the record holds a usable value, so defaults set before reading survive. readSettings
 * runs the helpers over every record, loads the phrases, then drops a background picture that no
 * longer exists. writeSettingsFile encodes every value first and blanks those over 126 bytes. Only
 * then does it open the file and write records 1 to 24, the two selections and the phrases.
 */
#include "formats/settings_file.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "formats/decimal_text.h"
#include "formats/record_file.h"
#include "formats/selection_string.h"
#include "platform/system/utf8_text.h"

namespace {

// Record numbers of the settings file.
enum Record : std::int64_t {
  kApplyMaskToAll = 1,
  kApplyCaptionToAll = 2,
  kBackgroundKind = 3,
  kGradientFromColor = 4,
  kBackgroundColor = 5,
  kFontSize = 6,
  kFontColor = 7,
  kFontBold = 8,
  kShadowColor = 9,
  kFontName = 10,
  kTooltipsEnabled = 11,
  kUseShadow = 12,
  kDisplayOrder = 13,
  kInterval = 14,
  kSkinFile = 15,
  kNoExport = 16,
  kPeriod = 17,
  kInstallMode = 18,
  kBackgroundPicture = 19,
  kPhraseCount = 20,
  kDisplayEvery = 21,
  kShadowDepth = 22,
  kTooltipDelay = 23,
  kStretchImages = 24,
  // Records 25 to 27 and 30 to 40 are neither read nor written here, so an update in place leaves
  // whatever they held.
  kSelectedTransitions = 28,
  kSelectedTextEffects = 29,
  kFirstPhrase = 41,
};

// The largest font size a stored value may ask for; the font dialog offers 10 to 50.
constexpr std::int32_t kMaxStoredFontSize = 1000;
// The most phrases a stored count may ask for, so that a damaged count cannot ask for billions of
// empty phrases; no phrase box is typed with this many lines.
constexpr std::int32_t kMaxPhraseCount = 32767;

// Holds references only, so it must not outlive the reader or the problem list it was built on;
// readSettings keeps both on its stack.
class SettingsReader {
 public:
  SettingsReader(const RecordFileReader& file, std::vector<SettingsProblem>& problems)
      : file_(file), problems_(problems) {}

  // The text of a record, or nullopt when it is empty or unreadable (reported).
  std::optional<std::string> text(std::int64_t record, const char* field) {
    // An unreadable record is reported with no stored text; an empty one, including any record
    // beyond the data, is a missing value and is not reported.
    Result<std::string> value = file_.text(record);
    if (!value) {
      problems_.push_back({record, field, "", value.message()});
      return std::nullopt;
    }
    if (value->empty()) return std::nullopt;
    return std::move(value).value();
  }

  std::optional<std::int32_t> number(std::int64_t record, const char* field, std::int32_t min,
                                     std::int32_t max) {
    const std::optional<std::string> stored = text(record, field);
    if (!stored) return std::nullopt;
    const std::optional<std::int32_t> value = parseDecimal(*stored);
    if (!value) {
      problems_.push_back({record, field, *stored, "which is not a number"});
      return std::nullopt;
    }
    // Both bounds are inclusive; e.g. FontSize "0" with bounds 1 to 1000 is reported as "which is
    // outside 1 to 1000" and the default stays.
    if (*value < min || *value > max) {
      problems_.push_back({record, field, *stored,
                           "which is outside " + decimalText(min) + " to " + decimalText(max)});
      return std::nullopt;
    }
    return value;
  }

  std::optional<std::int32_t> number(std::int64_t record, const char* field) {
    return number(record, field, INT32_MIN, INT32_MAX);
  }

  void readNumber(std::int64_t record, const char* field, std::int32_t& into,
                  std::int32_t min = INT32_MIN, std::int32_t max = INT32_MAX) {
    if (auto value = number(record, field, min, max)) into = *value;
  }
  // "-1" true, anything else false.
  void readMinusOneFlag(std::int64_t record, const char* field, bool& into) {
    // Only -1 reads true, so a stored "1" turns the flag off.
    if (auto value = number(record, field)) into = *value == -1;
  }
  // Any non-zero number true.
  void readFlag(std::int64_t record, const char* field, bool& into) {
    // Both "1" and "-1" read true, so a record written by either flag() or minusOneFlag() reads
    // back true.
    if (auto value = number(record, field)) into = *value != 0;
  }
  void readText(std::int64_t record, const char* field, std::string& into) {
    if (auto value = text(record, field)) into = std::move(*value);
  }
  void readSelection(std::int64_t record, const char* field, std::vector<bool>& into) {
    // Read raw because a selection record has no byte count; raw() gives the empty text beyond the
    // data's end and only the bytes present when the data ends inside the record.
    Result<std::string> raw = file_.raw(record);
    if (!raw) {
      problems_.push_back({record, field, "", raw.message()});
      return;
    }
    // A selection that was never written keeps the default (everything selected).
    if (raw->empty()) return;
    // Decodes exactly as many entries as the default vector holds, so the list's length never
    // changes; positions a short record lacks read as unchecked.
    into = decodeSelectionString(*raw, into.size());
  }

 private:
  const RecordFileReader& file_;
  std::vector<SettingsProblem>& problems_;
};

// The error_code overload does not throw; any error, such as an unreachable folder, returns false
// and so counts as missing.
bool fileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::string flag(bool value) {
  return value ? "1" : "0";
}
std::string minusOneFlag(bool value) {
  return value ? "-1" : "0";
}

}  // namespace

// E.g. record 19 with no text gives "record 19 (BackgroundPicture): reason"; with text it gives
// "record 6 (FontSize) holds "abc", which is not a number".
std::string SettingsProblem::description() const {
  const std::string where = "record " + decimalText(record) + " (" + field + ")";
  if (text.empty()) return where + ": " + reason;
  return where + " holds \"" + text + "\", " + reason;
}

namespace {

// Takes the open result so both entry points share one failure path: an open or ofBytes failure is
// the only one returned, and every later problem goes into the outcome.
Result<SettingsReadOutcome> readSettings(Result<RecordFileReader> file, ScreenSaverProject& project,
                                         ProgramSettings& settings) {
  if (!file) return Failure{file.message()};

  SettingsReadOutcome outcome;
  SettingsReader in(*file, outcome.problems);
  in.readMinusOneFlag(kApplyMaskToAll, "ApplyMaskToAll", project.ApplyMaskToAll);
  in.readMinusOneFlag(kApplyCaptionToAll, "ApplyCaptionToAll", project.ApplyCaptionToAll);
  // The range 1 to 3 is checked before the cast, so no other number becomes a BackgroundKind.
  if (auto kind = in.number(kBackgroundKind, "BackgroundKind", 1, 3)) {
    project.Background = static_cast<BackgroundKind>(*kind);
  }
  in.readNumber(kGradientFromColor, "GradientFromColor", project.GradientFromColor);
  in.readNumber(kBackgroundColor, "BackgroundColor", project.BackgroundColor);
  in.readNumber(kFontSize, "FontSize", project.FontSize, 1, kMaxStoredFontSize);
  in.readNumber(kFontColor, "FontColor", project.FontColor);
  in.readFlag(kFontBold, "FontBold", project.FontBold);
  in.readNumber(kShadowColor, "ShadowColor", project.ShadowColor);
  in.readText(kFontName, "FontName", project.FontName);
  in.readFlag(kTooltipsEnabled, "TooltipsEnabled", settings.TooltipsEnabled);
  in.readFlag(kUseShadow, "UseShadow", project.UseShadow);
  in.readNumber(kDisplayOrder, "DisplayOrder", project.DisplayOrder, 1, 2);
  in.readNumber(kInterval, "IntervalSeconds", project.IntervalScroll, 0, 99);
  in.readText(kSkinFile, "SkinFile", settings.SkinFile);
  in.readFlag(kNoExport, "NoExport", project.NoExport);
  in.readNumber(kPeriod, "TransitionPeriodPercent", project.PeriodScroll, 0, 299);
  in.readFlag(kInstallMode, "InstallMode", project.InstallMode);
  if (auto picture = in.text(kBackgroundPicture, "BackgroundPicture")) {
    project.BackgroundPicture = *picture;
  }
  // A file from another version may end before its last phrases; those read as empty texts.
  const std::optional<std::int32_t> phraseCount =
      in.number(kPhraseCount, "PhraseCount", 1, kMaxPhraseCount);
  if (auto every = in.text(kDisplayEvery, "DisplayEvery")) {
    // The value is kept as text rather than parsed; one that isDigitText rejects is reported by
    // its beginning and the default is kept.
    if (isDigitText(*every)) {
      project.DisplayEvery = std::move(*every);
    } else {
      outcome.problems.push_back(
          {kDisplayEvery, "DisplayEvery", beginningOf(*every), "which is not a text of digits"});
    }
  }
  in.readNumber(kShadowDepth, "ShadowDepth", project.ShadowDepth);
  in.readNumber(kTooltipDelay, "TooltipDelay", settings.TooltipDelay, 0, INT32_MAX);
  in.readFlag(kStretchImages, "StretchImages", project.StretchImages);
  in.readSelection(kSelectedTransitions, "SelectedTransitions", project.SelectedTransitions);
  in.readSelection(kSelectedTextEffects, "SelectedTextEffects", project.SelectedTextEffects);

  // The count is read earlier but applied here; its bounds of 1 to 32767 keep the reserve small,
  // and a missing or rejected count leaves the default phrases untouched.
  if (phraseCount) {
    std::vector<std::string> phrases;
    phrases.reserve(static_cast<std::size_t>(*phraseCount));
    for (std::int32_t k = 1; k <= *phraseCount; ++k) {
      std::string phrase;
      // Phrase k is record 40 + k, e.g. the third is record 43; a phrase that is empty, missing or
      // unreadable is kept as the empty text, so the list always has the stored count.
      in.readText(kFirstPhrase + k - 1, "Phrases", phrase);
      phrases.push_back(std::move(phrase));
    }
    project.Phrases = std::move(phrases);
  }

  // Runs after every record is read, so it overrides the background kind from record 3: a picture
  // path that no longer exists is cleared and the kind set to solid colour.
  if (!project.BackgroundPicture.empty() && !fileExists(project.BackgroundPicture)) {
    project.BackgroundPicture.clear();
    project.Background = BackgroundKind::SolidColour;
    outcome.backgroundPictureMissing = true;
  }
  return outcome;
}

}  // namespace

Result<SettingsReadOutcome> readSettingsFile(const std::string& path, ScreenSaverProject& project,
                                             ProgramSettings& settings) {
  return readSettings(RecordFileReader::open(path), project, settings);
}

Result<SettingsReadOutcome> readSettingsBytes(std::string bytes, const std::string& name,
                                              ScreenSaverProject& project,
                                              ProgramSettings& settings) {
  return readSettings(RecordFileReader::ofBytes(std::move(bytes), name), project, settings);
}

Result<SettingsWriteOutcome> writeSettingsFile(const std::string& path,
                                               const ScreenSaverProject& project,
                                               const ProgramSettings& settings) {
  struct Value {
    std::int64_t record;
    std::string text;
    std::string what = {};  // names the value when it does not fit
  };
  // Everything is encoded and checked before the file is touched.
  std::vector<Value> texts = {
      {kApplyMaskToAll, minusOneFlag(project.ApplyMaskToAll)},
      {kApplyCaptionToAll, minusOneFlag(project.ApplyCaptionToAll)},
      {kBackgroundKind, decimalText(static_cast<int>(project.Background))},
      {kGradientFromColor, decimalText(project.GradientFromColor)},
      {kBackgroundColor, decimalText(project.BackgroundColor)},
      {kFontSize, decimalText(project.FontSize)},
      {kFontColor, decimalText(project.FontColor)},
      {kFontBold, flag(project.FontBold)},
      {kShadowColor, decimalText(project.ShadowColor)},
      {kFontName, project.FontName, "the font name"},
      {kTooltipsEnabled, minusOneFlag(settings.TooltipsEnabled)},
      {kUseShadow, flag(project.UseShadow)},
      {kDisplayOrder, decimalText(project.DisplayOrder)},
      {kInterval, decimalText(project.IntervalScroll)},
      {kSkinFile, settings.SkinFile, "the skin file path"},
      {kNoExport, flag(project.NoExport)},
      {kPeriod, decimalText(project.PeriodScroll)},
      {kInstallMode, flag(project.InstallMode)},
      {kBackgroundPicture, project.BackgroundPicture, "the background picture path"},
      {kPhraseCount, decimalText(project.PhraseCount())},
      {kDisplayEvery, project.DisplayEvery, "the number of images between phrases"},
      {kShadowDepth, decimalText(project.ShadowDepth)},
      {kTooltipDelay, decimalText(settings.TooltipDelay)},
      {kStretchImages, flag(project.StretchImages)},
  };
  texts.reserve(texts.size() + project.Phrases.size());
  for (std::size_t k = 0; k < project.Phrases.size(); ++k) {
    // Phrase k (from 0) goes to record 41 + k under the name "phrase k + 1", e.g. the first goes
    // to record 41 as "phrase 1".
    texts.push_back({kFirstPhrase + static_cast<std::int64_t>(k), project.Phrases[k],
                     "phrase " + decimalText(static_cast<std::int64_t>(k + 1))});
  }
  // A value too long for its record is written as the empty text, which the next start reads
  // as that value's default; every other value is still kept.
  SettingsWriteOutcome outcome;
  for (Value& value : texts) {
    // E.g. a 130-byte skin path is listed and written as the empty text; reading then finds no
    // value for record 15 and keeps the start-up default.
    if (value.text.size() <= kMaxRecordTextBytes) continue;
    outcome.notKept.push_back(
        overlongTextMessage(value.what, value.record, value.text, "the settings file",
                            "It was not kept: the next start uses its default."));
    value.text.clear();
  }

  // Update in place keeps records not written again, such as phrase records beyond a shorter new
  // list, which the reader skips since it reads only PhraseCount phrases.
  Result<RecordFileWriter> file =
      RecordFileWriter::open(path, RecordFileWriter::Mode::UpdateInPlace);
  if (!file) return Failure{file.message()};
  RecordFileWriter& out = file.value();
  // Records 1 to 24, then the two selections, then the phrases.
  for (std::size_t i = 0; i < 24; ++i) {
    // The first 24 entries of texts are records 1 to 24 in order, so the split at index 24 here
    // and in the later loop depends on that list's layout.
    if (Status written = out.writeText(texts[i].record, texts[i].text); !written) {
      return Failure{written.message()};
    }
  }
  // Selections are raw 128-byte records; encodeSelectionString asserts the list has at most 128
  // entries.
  if (Status written =
          out.writeRaw(kSelectedTransitions, encodeSelectionString(project.SelectedTransitions));
      !written) {
    return Failure{written.message()};
  }
  if (Status written =
          out.writeRaw(kSelectedTextEffects, encodeSelectionString(project.SelectedTextEffects));
      !written) {
    return Failure{written.message()};
  }
  for (std::size_t i = 24; i < texts.size(); ++i) {
    if (Status written = out.writeText(texts[i].record, texts[i].text); !written) {
      return Failure{written.message()};
    }
  }
  // Closing reports a write that failed while buffered, so success is returned only after it.
  if (Status closed = out.close(); !closed) return Failure{closed.message()};
  return outcome;
}
