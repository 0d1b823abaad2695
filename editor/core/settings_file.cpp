/*
 * Reads and writes the editor's settings as numbered text records through RecordFileReader and
 * RecordFileWriter. SettingsReader wraps a reader and a problem list. Each of its read helpers
 * leaves its target untouched when a record is empty or unusable, and it reports every failure
 * except an empty record. readSettings fills the project and the program settings record by
 * record, then reads the phrases, and finally falls back to a solid colour when the background
 * picture is gone. writeSettingsFile encodes every value and rejects any that is too long before
 * it opens the file, then writes the records in a fixed order.
 */
#include "editor/core/settings_file.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "editor/core/decimal_text.h"
#include "editor/core/record_file.h"
#include "editor/core/selection_string.h"
#include "platform/system/code_page.h"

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
  kSelectedTransitions = 28,
  kSelectedFontEffects = 29,
  // Phrase k, counting from 1, is record 40 + k on both read and write. Records 25 to 27 and 30 to
  // 40 are neither read nor written here.
  kFirstPhrase = 41,
};

// The largest font size a stored value may ask for; the font dialog offers 10 to 50.
constexpr std::int32_t kMaxStoredFontSize = 1000;

// Holds references to the reader and the problem list, so both must outlive it. Its helpers never
// fail the whole read: they append a SettingsProblem and leave the target as it was.
class SettingsReader {
 public:
  SettingsReader(const RecordFileReader& file, std::vector<SettingsProblem>& problems)
      : file_(file), problems_(problems) {}

  // The text of a record, or nullopt when it is empty or unreadable (reported).
  std::optional<std::string> text(std::int64_t record, const char* field) {
    // A read error is reported with an empty text, so description() gives only the reader's
    // message.
    Result<std::string> value = file_.text(record);
    if (!value) {
      problems_.push_back({record, field, "", value.message()});
      return std::nullopt;
    }
    // An empty record counts as never written and is not a problem, so the caller's default stays.
    if (value->empty()) return std::nullopt;
    return std::move(value).value();
  }

  // Parses the record as a decimal and checks the inclusive range. For example, with range 1 to 3
  // the text "4" is reported as "which is outside 1 to 3" and gives nullopt.
  std::optional<std::int32_t> number(std::int64_t record, const char* field, std::int32_t min,
                                     std::int32_t max) {
    const std::optional<std::string> stored = text(record, field);
    if (!stored) return std::nullopt;
    const std::optional<std::int32_t> value = parseDecimal(*stored);
    if (!value) {
      problems_.push_back({record, field, *stored, "which is not a number"});
      return std::nullopt;
    }
    if (*value < min || *value > max) {
      problems_.push_back({record, field, *stored,
                           "which is outside " + decimalText(min) + " to " + decimalText(max)});
      return std::nullopt;
    }
    return value;
  }

  // The full int32 range, so only a text that fails to parse is reported.
  std::optional<std::int32_t> number(std::int64_t record, const char* field) {
    return number(record, field, INT32_MIN, INT32_MAX);
  }

  // On any failure `into` keeps the value it had.
  void readNumber(std::int64_t record, const char* field, std::int32_t& into,
                  std::int32_t min = INT32_MIN, std::int32_t max = INT32_MAX) {
    if (auto value = number(record, field, min, max)) into = *value;
  }
  // "-1" true, anything else false.
  void readMinusOneFlag(std::int64_t record, const char* field, bool& into) {
    // Only exactly -1 counts as true: "1" reads as false here, while readFlag would read it as
    // true.
    if (auto value = number(record, field)) into = *value == -1;
  }
  // Any non-zero number true.
  void readFlag(std::int64_t record, const char* field, bool& into) {
    if (auto value = number(record, field)) into = *value != 0;
  }
  void readText(std::int64_t record, const char* field, std::string& into) {
    if (auto value = text(record, field)) into = std::move(*value);
  }
  // Reads the record's bytes through raw() rather than text(), and passes the current size of
  // `into` to the decoder, so `into` must already have its intended length.
  void readSelection(std::int64_t record, const char* field, std::vector<bool>& into) {
    Result<std::string> raw = file_.raw(record);
    if (!raw) {
      problems_.push_back({record, field, "", raw.message()});
      return;
    }
    // A selection that was never written keeps the default (everything selected).
    if (raw->empty()) return;
    into = decodeSelectionString(*raw, into.size());
  }

 private:
  const RecordFileReader& file_;
  std::vector<SettingsProblem>& problems_;
};

// The error_code overload returns false when the check itself fails, so an unreachable path counts
// as missing instead of throwing.
bool fileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Written as "1" or "0"; readFlag reads any non-zero value back as true.
std::string flag(bool value) {
  return value ? "1" : "0";
}
// Written as "-1" or "0", the form readMinusOneFlag treats as true; readFlag also reads -1 as
// true.
std::string minusOneFlag(bool value) {
  return value ? "-1" : "0";
}

}  // namespace

// For record 6, field FontSize and text "abc", this gives: record 6 (FontSize) holds "abc", which
// is not a number. With no text it is "record 6 (FontSize): " followed by the reason.
std::string SettingsProblem::description() const {
  const std::string where = "record " + decimalText(record) + " (" + field + ")";
  if (text.empty()) return where + ": " + reason;
  return where + " holds \"" + text + "\", " + reason;
}

namespace {

// Fails only when the file could not be opened. After that it always succeeds, listing problems in
// the outcome, and any field whose record is empty or bad keeps what the caller passed in.
Result<SettingsReadOutcome> readSettings(Result<RecordFileReader> file, DevoviVuvivProject& project,
                                         ProgramSettings& settings) {
  if (!file) return Failure{file.message()};

  SettingsReadOutcome outcome;
  SettingsReader in(*file, outcome.problems);
  in.readMinusOneFlag(kApplyMaskToAll, "ApplyMaskToAll", project.ApplyMaskToAll);
  in.readMinusOneFlag(kApplyCaptionToAll, "ApplyCaptionToAll", project.ApplyCaptionToAll);
  // Only 1 to 3 reach the cast, so no other stored number becomes a BackgroundKind.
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
  // Phrases can only be as many as the records the file holds after the first phrase.
  const std::int64_t roomForPhrases = std::max<std::int64_t>(0, file->recordCount() - 40);
  // The outer max keeps the upper bound at least 1, so the range is never empty, and the min keeps
  // the cast in range. For example, 45 records allow 1 to 5 phrases, and 30 records allow only 1.
  const std::optional<std::int32_t> phraseCount =
      in.number(kPhraseCount, "PhraseCount", 1,
                static_cast<std::int32_t>(
                    std::min<std::int64_t>(std::max<std::int64_t>(roomForPhrases, 1), INT32_MAX)));
  // DisplayEvery stays text but must be digits only. Otherwise it is reported with beginningOf its
  // text, and the project keeps its value.
  if (auto every = in.text(kDisplayEvery, "DisplayEvery")) {
    if (isDigitText(*every)) {
      project.DisplayEvery = std::move(*every);
    } else {
      outcome.problems.push_back(
          {kDisplayEvery, "DisplayEvery", beginningOf(*every), "which is not a text of digits"});
    }
  }
  in.readNumber(kShadowDepth, "ShadowDepth", project.ShadowDepth);
  // A negative delay is reported and ignored.
  in.readNumber(kTooltipDelay, "TooltipDelay", settings.TooltipDelay, 0, INT32_MAX);
  in.readFlag(kStretchImages, "StretchImages", project.StretchImages);
  in.readSelection(kSelectedTransitions, "SelectedTransitions", project.SelectedTransitions);
  in.readSelection(kSelectedFontEffects, "SelectedFontEffects", project.SelectedFontEffects);

  // Phrases are read only when PhraseCount was valid; otherwise the project's old phrases stay. A
  // phrase record that is empty or unreadable becomes an empty string, so the list always has
  // exactly PhraseCount entries.
  if (phraseCount) {
    std::vector<std::string> phrases;
    phrases.reserve(static_cast<std::size_t>(*phraseCount));
    for (std::int32_t k = 1; k <= *phraseCount; ++k) {
      std::string phrase;
      // k counts from 1, so the first phrase comes from record 41.
      in.readText(kFirstPhrase + k - 1, "Phrases", phrase);
      phrases.push_back(std::move(phrase));
    }
    project.Phrases = std::move(phrases);
  }

  // Runs after every record is read, so it also catches a picture path the caller already held. It
  // switches to a solid colour whatever kind was read, and it flags the outcome so the caller can
  // tell the user.
  if (!project.BackgroundPicture.empty() && !fileExists(project.BackgroundPicture)) {
    project.BackgroundPicture.clear();
    project.Background = BackgroundKind::SolidColour;
    outcome.backgroundPictureMissing = true;
  }
  return outcome;
}

}  // namespace

Result<SettingsReadOutcome> readSettingsFile(const std::string& path, DevoviVuvivProject& project,
                                             ProgramSettings& settings) {
  // A failure to open the file reaches readSettings as a failed Result and is returned as its
  // Failure.
  return readSettings(RecordFileReader::open(path), project, settings);
}

Result<SettingsReadOutcome> readSettingsBytes(std::string bytes, const std::string& name,
                                              DevoviVuvivProject& project,
                                              ProgramSettings& settings) {
  // Reads the same records from bytes held in memory, passing `name` to the reader in place of a
  // path.
  return readSettings(RecordFileReader::ofBytes(std::move(bytes), name), project, settings);
}

Status writeSettingsFile(const std::string& path, const DevoviVuvivProject& project,
                         const ProgramSettings& settings) {
  // Everything is encoded and checked before the file is touched.
  std::vector<std::pair<std::int64_t, std::string>> texts = {
      {kApplyMaskToAll, minusOneFlag(project.ApplyMaskToAll)},
      {kApplyCaptionToAll, minusOneFlag(project.ApplyCaptionToAll)},
      {kBackgroundKind, decimalText(static_cast<int>(project.Background))},
      {kGradientFromColor, decimalText(project.GradientFromColor)},
      {kBackgroundColor, decimalText(project.BackgroundColor)},
      {kFontSize, decimalText(project.FontSize)},
      {kFontColor, decimalText(project.FontColor)},
      {kFontBold, flag(project.FontBold)},
      {kShadowColor, decimalText(project.ShadowColor)},
      {kFontName, project.FontName},
      {kTooltipsEnabled, minusOneFlag(settings.TooltipsEnabled)},
      {kUseShadow, flag(project.UseShadow)},
      {kDisplayOrder, decimalText(project.DisplayOrder)},
      {kInterval, decimalText(project.IntervalScroll)},
      {kSkinFile, settings.SkinFile},
      {kNoExport, flag(project.NoExport)},
      {kPeriod, decimalText(project.PeriodScroll)},
      {kInstallMode, flag(project.InstallMode)},
      {kBackgroundPicture, project.BackgroundPicture},
      {kPhraseCount, decimalText(project.PhraseCount())},
      {kDisplayEvery, project.DisplayEvery},
      {kShadowDepth, decimalText(project.ShadowDepth)},
      {kTooltipDelay, decimalText(settings.TooltipDelay)},
      {kStretchImages, flag(project.StretchImages)},
  };
  // Entries 0 to 23 above are records 1 to 24 in order, so phrase k (from 0) lands at index 24 + k
  // and record 41 + k.
  for (std::size_t k = 0; k < project.Phrases.size(); ++k) {
    texts.emplace_back(kFirstPhrase + static_cast<std::int64_t>(k), project.Phrases[k]);
  }
  // The first value longer than kMaxRecordTextBytes stops the write before the file is opened, so
  // the file is left untouched. A phrase at record 43 is named "Phrase 3".
  for (const auto& [record, text] : texts) {
    if (text.size() <= kMaxRecordTextBytes) continue;
    const std::string what = record >= kFirstPhrase
                                 ? "Phrase " + decimalText(record - kFirstPhrase + 1)
                                 : "The value of record " + decimalText(record);
    return Failure{what + " (\"" + beginningOf(text) + "\") is " +
                   decimalText(static_cast<std::int64_t>(text.size())) +
                   " bytes long; the settings file holds at most 126 bytes per value"};
  }

  Result<RecordFileWriter> file =
      RecordFileWriter::open(path, RecordFileWriter::Mode::UpdateInPlace);
  if (!file) return file.status();
  RecordFileWriter& out = file.value();
  // Records 1 to 24, then the two selections, then the phrases.
  for (std::size_t i = 0; i < 24; ++i) {
    if (Status written = out.writeText(texts[i].first, texts[i].second); !written) return written;
  }
  // The selections go through writeRaw, matching the raw() read in readSelection. The first write
  // that fails ends the write, and its status is returned.
  if (Status written =
          out.writeRaw(kSelectedTransitions, encodeSelectionString(project.SelectedTransitions));
      !written) {
    return written;
  }
  if (Status written =
          out.writeRaw(kSelectedFontEffects, encodeSelectionString(project.SelectedFontEffects));
      !written) {
    return written;
  }
  for (std::size_t i = 24; i < texts.size(); ++i) {
    if (Status written = out.writeText(texts[i].first, texts[i].second); !written) return written;
  }
  // The status of close() is returned, so a failure to finish the file counts as a failed write.
  return out.close();
}
