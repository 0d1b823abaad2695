/*
 * Checks the option records of a settings record file against the values the editor writes, and
 * gives the file's record count. A fixed table of rules covers records 4 to 31, each saying what
 * its record may hold. refusal turns a rule and a text into a reason, and checkRecord reads the
 * record through the caller's lookup and wraps that reason with the record number and a printable
 * copy of the text. checkSettingsOptions applies the table, then record 30, the empty records 32
 * to 40, and the caption, position, mask and phrase records after the media table, stopping at the
 * first failure.
 */
#include "formats/settings_records.h"

#include <cstdio>
#include <map>

#include "formats/decimal_text.h"
#include "formats/record_file.h"
#include "formats/selection_string.h"

namespace {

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

// Records 1 to 3, 11, 12 and 21 (version, pack length, last entry and the counts) have no rule
// here. The table runs in ascending record order, so the failure reported is the lowest bad record
// among these.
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
  // Editor form means the text prints back unchanged. A text that parseDecimal accepts but
  // decimalText would print differently, such as one with a leading zero, fails the Int32 and
  // Range checks.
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
      // Only digits and the value are checked here, not editor form. An all-digit text that
      // parseDecimal cannot turn into a 32-bit number is also refused.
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
      // A selection is a raw record and must fill all kRecordBytes bytes, each one "1" or a space.
      if (text.size() != static_cast<std::size_t>(kRecordBytes)) return "is cut short";
      for (const char c : text) {
        if (c != '1' && c != ' ') return "holds more than \"1\" and spaces";
      }
      return {};
  }
  // Reached only when `holds` has a value outside the enum.
  return "cannot be checked";
}

// A lookup failure passes on its own message unchanged. A refusal becomes, for example, record 14
// (the interval) holds "100", which is outside 1 to 99.
Status checkRecord(const SettingsRecordLookup& lookup, const RecordRule& rule) {
  Result<std::string> text = lookup(rule.record);
  if (!text) return Failure{text.message()};
  const std::string why = refusal(rule, *text);
  if (why.empty()) return {};
  return Failure{"record " + decimalText(rule.record) + " (" + rule.what + ") holds \"" +
                 printableText(*text) + "\", which " + why};
}

}  // namespace

Status checkSettingsOptions(const SettingsRecordLookup& lookup, std::int32_t images,
                            std::int32_t music, std::int32_t phrases) {
  for (const RecordRule& rule : kOptionRules) {
    if (Status checked = checkRecord(lookup, rule); !checked) return checked;
  }
  // The table above has already held the kind to 1 to 3. When it is "3", record 30 is not checked
  // at all; for any other kind it must be exactly "0".
  Result<std::string> kind = lookup(kSettingsBackgroundKind);
  if (!kind) return Failure{kind.message()};
  if (*kind != "3") {
    if (Status checked = checkRecord(
            lookup, {kSettingsBackgroundPicture, "the background picture", Holds::Range, 0, 0});
        !checked) {
      return checked;
    }
  }
  // The loop runs through record 40 itself, because media entry l is record 40 + l.
  for (std::int64_t record = 32; record <= kSettingsMediaBase; ++record) {
    if (Status checked = checkRecord(lookup, {record, "not used", Holds::Empty}); !checked) {
      return checked;
    }
  }
  const std::int64_t n = images;
  // The media table takes two records per image and music item. For example, with 2 images and 1
  // music file, base is 46: captions are 47 and 48, positions 49 and 50, masks 51 and 52, and
  // phrases start at 53.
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

// This equals the highest record number, base + 3n + p. With 2 images, 1 music file and p phrases
// that is 52 + p. The sum is taken in 64 bits so large counts cannot overflow.
std::int64_t settingsRecordCount(std::int32_t images, std::int32_t music, std::int32_t phrases) {
  return kSettingsMediaBase + 5 * std::int64_t{images} + 2 * std::int64_t{music} + phrases;
}
