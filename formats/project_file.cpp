/*
 * Turns a ScreenSaverProject into the bytes of a project record file and reads such a file back.
 * projectTexts lists every text record with its record number, and the length check and the writer
 * both walk that one list, so they agree on which value goes where. Writing builds the whole file
 * in memory, fills the text records and then the two raw selection records, and puts the result in
 * place through a side file. Reading goes through ProjectReader, which keeps only the first
 * problem, and fills a copy of the project that replaces the caller's only when every check has
 * passed.
 */
#include "formats/project_file.h"

#include <limits>
#include <utility>
#include <vector>

#include "formats/decimal_text.h"
#include "formats/record_file.h"
#include "formats/selection_string.h"
#include "platform/system/utf8_text.h"

namespace {

// Flags are stored as "1" or "0"; minusOneFlag writes "-1", which the reader compares against -1
// for the two Apply to All records.
std::string flag(bool value) {
  return value ? "1" : "0";
}
std::string minusOneFlag(bool value) {
  return value ? "-1" : "0";
}

// One text of the project file with what it is, for the refusal of a value that is too long.
struct ProjectText {
  std::int64_t record;
  std::string text;
  std::string what;  // "the caption of image 2 (/p/b.jpg)"
};

// Lists the text records in record order: the L media entries, then captions, positions and masks,
// each n long, then phrases. With 2 images, 1 music file and 1 phrase, L is 3, captions are
// records 44 and 45, positions 46 and 47, masks 48 and 49, and the phrase is 50, matching
// projectRecordCount's 40 + 3 + 6 + 1.
std::vector<ProjectText> projectTexts(const ScreenSaverProject& project) {
  const std::int64_t items = static_cast<std::int64_t>(project.MediaItems().size());
  const std::int64_t n = project.ImageCount();
  std::vector<ProjectText> texts = {
      {kProjectApplyMaskToAll, minusOneFlag(project.ApplyMaskToAll), ""},
      {kProjectApplyCaptionToAll, minusOneFlag(project.ApplyCaptionToAll), ""},
      {kProjectBackgroundKind, decimalText(static_cast<int>(project.Background)), ""},
      {kProjectGradientFromColor, decimalText(project.GradientFromColor), ""},
      {kProjectBackgroundColor, decimalText(project.BackgroundColor), ""},
      {kProjectFontSize, decimalText(project.FontSize), ""},
      {kProjectFontColor, decimalText(project.FontColor), ""},
      {kProjectFontBold, flag(project.FontBold), ""},
      {kProjectShadowColor, decimalText(project.ShadowColor), ""},
      {kProjectFontName, project.FontName, "the font name"},
      {kProjectImageCount, decimalText(n), ""},
      {kProjectMusicCount, decimalText(project.MusicCount()), ""},
      {kProjectDisplayOrder, decimalText(project.DisplayOrder), ""},
      {kProjectInterval, decimalText(project.IntervalScroll), ""},
      {kProjectUseShadow, flag(project.UseShadow), ""},
      {kProjectNoExport, flag(project.NoExport), ""},
      {kProjectPeriod, decimalText(project.PeriodScroll), ""},
      {kProjectInstallMode, flag(project.InstallMode), ""},
      {kProjectBackgroundPicture, project.BackgroundPicture, "the path of the background picture"},
      {kProjectPhraseCount, decimalText(project.PhraseCount()), ""},
      {kProjectDisplayEvery, project.DisplayEvery, "the Display Every number"},
      {kProjectShadowDepth, decimalText(project.ShadowDepth), ""},
      {kProjectStretchImages, flag(project.StretchImages), ""},
  };
  std::int32_t image = 0;
  std::int32_t music = 0;
  // Images and music files are counted separately for messages, so the third entry may be "music
  // file 1".
  for (std::int64_t k = 1; k <= items; ++k) {
    const std::string& path = project.MediaItems()[static_cast<std::size_t>(k - 1)];
    const std::string what = isMusicPath(path) ? "the path of music file " + decimalText(++music)
                                               : "the path of image " + decimalText(++image);
    texts.push_back({kProjectMediaBase + k, path, what});
  }
  for (std::int32_t k = 1; k <= n; ++k) {
    const ImageSettings& slot = project.ImageSlot(k);
    texts.push_back({kProjectMediaBase + items + k, slot.caption,
                     "the caption of image " + decimalText(k) + " (" + slot.path + ")"});
  }
  for (std::int32_t k = 1; k <= n; ++k) {
    texts.push_back(
        {kProjectMediaBase + items + n + k, decimalText(project.ImageSlot(k).position), ""});
  }
  for (std::int32_t k = 1; k <= n; ++k) {
    texts.push_back(
        {kProjectMediaBase + items + 2 * n + k, decimalText(project.ImageSlot(k).mask), ""});
  }
  for (std::int32_t k = 1; k <= project.PhraseCount(); ++k) {
    texts.push_back({kProjectMediaBase + items + 3 * n + k,
                     project.Phrases[static_cast<std::size_t>(k - 1)], "phrase " + decimalText(k)});
  }
  return texts;
}

// Overwrites one 128-byte slot of the in-memory file; record r starts at byte (r - 1) * 128, so
// record 41 starts at 5120.
void put(std::string& image, std::int64_t record, const std::string& bytes) {
  image.replace(static_cast<std::size_t>(record - 1) * kRecordBytes, kRecordBytes, bytes);
}

// ---- Reading ----------------------------------------------------------------------------------

class ProjectReader {
 public:
  // Keeps a reference to the record file, so it must not outlive it. Once a problem is recorded,
  // every reader method does nothing and returns an empty or zero value, so readProject can read
  // in sequence and test failed() once per stage.
  ProjectReader(const RecordFileReader& file, std::string path)
      : file_(file), path_(std::move(path)) {}

  const std::string& problem() const { return problem_; }
  bool failed() const { return !problem_.empty(); }

  // A record past the end of the file reads as empty; a length above 126 or a record cut short
  // becomes the problem, labelled with `field`.
  std::string text(std::int64_t record, const std::string& field) {
    if (failed()) return {};
    Result<std::string> value = file_.text(record);
    if (!value) {
      fail(record, field, value.message());
      return {};
    }
    return std::move(value).value();
  }

  // A decimal number in min..max. `whenEmpty` is what an empty record reads as; without it an
  // empty record is a problem.
  std::int32_t number(std::int64_t record, const std::string& field, std::int64_t min,
                      std::int64_t max, std::optional<std::int32_t> whenEmpty = std::nullopt) {
    const std::string stored = text(record, field);
    if (failed()) return 0;
    if (stored.empty()) {
      if (whenEmpty) return *whenEmpty;
      fail(record, field, "it is empty");
      return 0;
    }
    const std::optional<std::int32_t> value = parseDecimal(stored);
    if (!value) {
      fail(record, field, "it holds \"" + beginningOf(stored) + "\", which is not a number");
      return 0;
    }
    // The bounds are 64-bit so callers can pass the full int32 range; with 1 to 2, a stored "3"
    // fails naming 1 to 2.
    if (*value < min || *value > max) {
      fail(record, field,
           "it holds " + stored + ", which is outside " + decimalText(min) + " to " +
               decimalText(max));
      return 0;
    }
    return *value;
  }

  // A number that keeps `into` when the record is empty.
  void optionalNumber(std::int64_t record, const std::string& field, std::int32_t& into) {
    // An empty or missing record leaves `into` as it was; anything else must parse, which reads
    // the record again through number().
    const std::string stored = text(record, field);
    if (failed() || stored.empty()) return;
    into = number(record, field, std::numeric_limits<std::int32_t>::min(),
                  std::numeric_limits<std::int32_t>::max());
  }

  // Selections are decoded from the raw record bytes, not as text; on failure all `entries`
  // options read as unselected.
  std::vector<bool> selection(std::int64_t record, std::size_t entries) {
    if (failed()) return std::vector<bool>(entries, false);
    Result<std::string> raw = file_.raw(record);
    if (!raw) {
      fail(record, "selection", raw.message());
      return std::vector<bool>(entries, false);
    }
    return decodeSelectionString(*raw, entries);
  }

  // Only the first call sets the message, so failures that follow from it cannot hide it.
  void fail(std::int64_t record, const std::string& field, const std::string& why) {
    if (failed()) return;
    problem_ = "The project file \"" + path_ + "\" cannot be read: record " + decimalText(record) +
               " (" + field + "): " + why + ".";
  }
  void failWhole(const std::string& why) {
    if (failed()) return;
    problem_ = "The project file \"" + path_ + "\" cannot be read: " + why + ".";
  }

 private:
  const RecordFileReader& file_;
  std::string path_;
  std::string problem_;
};

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
// The largest font size a project may ask for; the font dialog offers 10 to 50.
constexpr std::int64_t kMaxFontSize = 1000;

}  // namespace

// 40 fixed records, one per media entry, three per image (caption, position, mask) and one per
// phrase.
std::int64_t projectRecordCount(const ScreenSaverProject& project) {
  return kProjectMediaBase + static_cast<std::int64_t>(project.MediaItems().size()) +
         3 * static_cast<std::int64_t>(project.ImageCount()) + project.PhraseCount();
}

// Reports only the first overlong text in record order; the selection records are not texts and
// are not checked.
std::optional<std::string> overlongProjectValue(const ScreenSaverProject& project) {
  for (const ProjectText& text : projectTexts(project)) {
    if (text.text.size() <= kMaxRecordTextBytes) continue;
    return overlongTextMessage(text.what, text.record, text.text, "a project file",
                               "Please shorten it and save again.");
  }
  return std::nullopt;
}

std::string projectSavingPath(const std::string& path) {
  return path + ".saving";
}

// The length check comes first, so a refused save creates no side file. Text records are placed
// before the two selection records, which are raw bytes and skip encodeTextRecord.
Status writeProjectFile(FileSystem& files, const std::string& path,
                        const ScreenSaverProject& project) {
  if (std::optional<std::string> overlong = overlongProjectValue(project)) {
    return Failure{*overlong};
  }
  // The whole file is made in memory first: it is small, and the records that are never
  // written stay zeros.
  std::string image(static_cast<std::size_t>(projectRecordCount(project)) * kRecordBytes, '\0');
  for (const ProjectText& text : projectTexts(project)) {
    Result<std::string> bytes = encodeTextRecord(text.text);
    if (!bytes) return Failure{bytes.message()};
    put(image, text.record, *bytes);
  }
  put(image, kProjectSelectedTransitions, encodeSelectionString(project.SelectedTransitions));
  put(image, kProjectSelectedTextEffects, encodeSelectionString(project.SelectedTextEffects));

  // Write, close and rename each run only if the step before succeeded.
  const std::string saving = projectSavingPath(path);
  Result<std::unique_ptr<FileSystem::Output>> out =
      files.create(saving, FileSystem::Durability::Synced);
  if (!out) return out.status();
  Status written = out.value()->write(image.data(), image.size());
  if (written) written = out.value()->close();
  if (written) written = files.rename(saving, path);
  // The output is released before the side file is removed; a failed removal is ignored so the
  // caller sees the original error.
  if (!written) {
    out.value().reset();
    (void)files.remove(saving);
  }
  return written;
}

namespace {

// Reads into a copy of `into`, so empty optional records keep the caller's values and any failure
// leaves `into` untouched. Fixed records come first, then the counts are checked against the
// file's length, then media entries, per-image settings and phrases.
Status readProject(Result<RecordFileReader> opened, const std::string& path,
                   ScreenSaverProject& into) {
  if (!opened) return Failure{"The project file cannot be opened. " + opened.message() + "."};
  const RecordFileReader& file = *opened;
  ProjectReader in(file, path);

  ScreenSaverProject read = into;
  // Only -1 counts as set, matching minusOneFlag; any other number reads as false.
  read.ApplyMaskToAll =
      in.number(kProjectApplyMaskToAll, "Apply Mask to All", kInt32Min, kInt32Max) == -1;
  read.ApplyCaptionToAll =
      in.number(kProjectApplyCaptionToAll, "Apply Caption to All", kInt32Min, kInt32Max) == -1;
  read.Background =
      static_cast<BackgroundKind>(in.number(kProjectBackgroundKind, "background kind", 1, 3));
  read.GradientFromColor =
      in.number(kProjectGradientFromColor, "gradient colour", kInt32Min, kInt32Max);
  read.BackgroundColor =
      in.number(kProjectBackgroundColor, "background colour", kInt32Min, kInt32Max);
  read.FontSize = in.number(kProjectFontSize, "font size", 1, kMaxFontSize);
  in.optionalNumber(kProjectFontColor, "font colour", read.FontColor);
  // Bold goes through an int so an empty record keeps the current value; any nonzero number means
  // bold.
  std::int32_t bold = read.FontBold ? 1 : 0;
  in.optionalNumber(kProjectFontBold, "bold font", bold);
  read.FontBold = bold != 0;
  in.optionalNumber(kProjectShadowColor, "shadow colour", read.ShadowColor);
  read.FontName = in.text(kProjectFontName, "font name");
  const std::int64_t n = in.number(kProjectImageCount, "the number of images", 0, kInt32Max);
  const std::int64_t m = in.number(kProjectMusicCount, "the number of music files", 0, kInt32Max);
  read.DisplayOrder = in.number(kProjectDisplayOrder, "display order", 1, 2);
  read.IntervalScroll = in.number(kProjectInterval, "interval", kInt32Min, kInt32Max, 0);
  read.UseShadow = in.number(kProjectUseShadow, "font shadow", kInt32Min, kInt32Max) != 0;
  read.NoExport = in.number(kProjectNoExport, "no export", kInt32Min, kInt32Max) != 0;
  read.PeriodScroll = in.number(kProjectPeriod, "transition period", kInt32Min, kInt32Max, 0);
  read.InstallMode = in.number(kProjectInstallMode, "install mode", kInt32Min, kInt32Max) != 0;
  read.BackgroundPicture = in.text(kProjectBackgroundPicture, "background picture");
  // The phrase count must be at least 1, so a valid file always has a phrase record.
  const std::int64_t p = in.number(kProjectPhraseCount, "the number of phrases", 1, kInt32Max);
  // Digits only, as the box takes them; an empty box stays empty.
  read.DisplayEvery = in.text(kProjectDisplayEvery, "Display Every");
  if (!in.failed() && !isDigitText(read.DisplayEvery)) {
    in.fail(kProjectDisplayEvery, "Display Every",
            "it holds \"" + beginningOf(read.DisplayEvery) + "\", which is not a text of digits");
  }
  read.ShadowDepth = in.number(kProjectShadowDepth, "shadow depth", kInt32Min, kInt32Max);
  read.StretchImages =
      in.number(kProjectStretchImages, "stretch images", kInt32Min, kInt32Max) != 0;
  read.SelectedTransitions = in.selection(kProjectSelectedTransitions, kTransitionEffectCount);
  read.SelectedTextEffects = in.selection(kProjectSelectedTextEffects, kTextEffectCount);
  if (in.failed()) return Failure{in.problem()};

  // The counts must fit the file before anything is sized by them.
  const std::int64_t items = n + m;
  // Computed in 64 bits: each count is at most the int32 maximum, so 40 + (n + m) + 3n + p cannot
  // overflow. With n = 2, m = 1 and p = 1 it is 50.
  const std::int64_t last = kProjectMediaBase + items + 3 * n + p;
  // Only whole records count: a file cut inside its last record is cut short too.
  const auto wholeRecords = static_cast<std::int64_t>(file.dataBytes() / kRecordBytes);
  // Needed because a record past the end reads as empty rather than failing; without it, missing
  // records would read as empty paths and captions. 6000 data bytes hold 46 whole records, too few
  // for 50.
  if (wholeRecords < last) {
    in.failWhole("it holds " + decimalText(wholeRecords) + " records, but its " + decimalText(n) +
                 " images, " + decimalText(m) + " music files and " + decimalText(p) +
                 " phrases need " + decimalText(last));
    return Failure{in.problem()};
  }

  std::vector<std::string> media;
  media.reserve(static_cast<std::size_t>(items));
  std::int64_t images = 0;
  // An entry is an image unless isMusicPath says music, so only the image count needs checking: if
  // it equals n, the rest equals m since items is n + m.
  for (std::int64_t k = 1; k <= items && !in.failed(); ++k) {
    media.push_back(in.text(kProjectMediaBase + k, "media file " + decimalText(k)));
    if (!isMusicPath(media.back())) ++images;
  }
  if (in.failed()) return Failure{in.problem()};
  if (images != n) {
    in.failWhole("its media list holds " + decimalText(images) + " images and " +
                 decimalText(items - images) + " music files, but record 11 says " +
                 decimalText(n) + " images and record 12 says " + decimalText(m) + " music files");
    return Failure{in.problem()};
  }

  // Sized only after the length check, so a huge n in a short file fails before any allocation.
  std::vector<ImageSettings> slots(static_cast<std::size_t>(n));
  for (std::int64_t k = 1; k <= n; ++k) {
    ImageSettings& slot = slots[static_cast<std::size_t>(k - 1)];
    const std::string image = "image " + decimalText(k);
    slot.caption = in.text(kProjectMediaBase + items + k, "caption of " + image);
    slot.position = in.number(kProjectMediaBase + items + n + k, "caption position of " + image,
                              kTopMiddle, kCenter);
    slot.mask = in.number(kProjectMediaBase + items + 2 * n + k, "mask of " + image, 0, kMaskCount);
  }
  std::vector<std::string> phrases;
  phrases.reserve(static_cast<std::size_t>(p));
  for (std::int64_t k = 1; k <= p; ++k) {
    phrases.push_back(in.text(kProjectMediaBase + items + 3 * n + k, "phrase " + decimalText(k)));
  }
  if (in.failed()) return Failure{in.problem()};
  read.Phrases = std::move(phrases);
  // replaceMedia may still refuse the lists; that failure names no record.
  if (!read.replaceMedia(std::move(media), std::move(slots))) {
    in.failWhole("its media list does not match its image count");
    return Failure{in.problem()};
  }
  into = std::move(read);
  return {};
}

}  // namespace

Status readProjectFile(const std::string& path, ScreenSaverProject& into) {
  return readProject(RecordFileReader::open(path), path, into);
}

Status readProjectBytes(std::string bytes, const std::string& name, ScreenSaverProject& into) {
  return readProject(RecordFileReader::ofBytes(std::move(bytes), name), name, into);
}
