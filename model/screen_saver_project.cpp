/*
 * Keeps a screen saver's media list and option values, and moves the option values to and from the
 * editor's OptionValues. mediaItems_ holds every path in list order, music and images mixed.
 * images_ holds one settings slot per non-music path, in the same order, and musicCount_ counts
 * the music paths; each media method updates all three together. Image ordinals are 1-based
 * indexes into images_. GatherOptions reads the controls into the project, ApplyOptions writes
 * them back, and CommitImageSettings stores the current caption, position and mask into the image
 * slots.
 */
#include "model/screen_saver_project.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "common/product_info.h"
#include "formats/decimal_text.h"

// Each line ends in CR LF, so splitPhrases gives three phrases, the last empty, and joinPhrases
// rebuilds this exact text.
const std::string kDefaultPhraseText =
    std::string(kProductName) + "\r\nCreate Professional Screen Savers\r\n";

namespace {

// ImageSlot returns this slot for an ordinal out of range; it lives for the whole program, so the
// reference it returns stays valid.
const ImageSettings kEmptySlot{};

// The scroll-bar ranges; a stored value outside its range (or the 0 of "not stored") falls
// back to the default position.
constexpr std::int32_t kIntervalScrollDefault = 97;
constexpr std::int32_t kIntervalScrollMax = 99;
constexpr std::int32_t kPeriodScrollDefault = 200;
constexpr std::int32_t kPeriodScrollMax = 299;

// A value is kept only in 1..max: 0 or 100 for the interval both become 97.
std::int32_t scrollOrDefault(std::int32_t value, std::int32_t max, std::int32_t fallback) {
  return value >= 1 && value <= max ? value : fallback;
}

}  // namespace

// Only the last three characters are compared, case-insensitively, with no dot required: "a.Mp3"
// and "MID" both count as music.
bool isMusicPath(std::string_view path) {
  if (path.size() < 3) return false;
  std::string tail(path.substr(path.size() - 3));
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail == "MP3" || tail == "WAV" || tail == "MID";
}

// For example, 3 images and 1 song give "Add Images(3) and Music(1)".
std::string mediaCountsText(std::int32_t images, std::int32_t music) {
  return "Add Images(" + std::to_string(images) + ") and Music(" + std::to_string(music) + ")";
}

std::vector<std::string> splitPhrases(std::string_view text) {
  // Text without a CR is one phrase, even when it is empty.
  if (text.find('\r') == std::string_view::npos) return {std::string(text)};
  std::vector<std::string> phrases;
  std::string_view rest = text;
  for (;;) {
    // A lone trailing CR ends the list without adding an empty phrase, whereas a trailing CR LF
    // leaves an empty rest that becomes one.
    if (rest == "\r") break;
    const auto cr = rest.find('\r');
    if (cr == std::string_view::npos) {
      phrases.emplace_back(rest);
      break;
    }
    phrases.emplace_back(rest.substr(0, cr));
    // Skip the CR and the character after it (the LF of CR LF).
    rest = rest.substr(std::min(rest.size(), cr + 2));
  }
  // Reached for the text "\r" alone, which still yields one empty phrase.
  if (phrases.empty()) phrases.emplace_back();
  return phrases;
}

// Puts CR LF between phrases and none after the last, so {"A", "B", ""} becomes "A\r\nB\r\n".
std::string joinPhrases(const std::vector<std::string>& phrases) {
  std::string text;
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += phrases[i];
  }
  return text;
}

ScreenSaverProject::ScreenSaverProject() = default;

// ---------------------------------------------------------------------------------------------
// Media list

const ImageSettings& ScreenSaverProject::ImageSlot(std::int32_t k) const {
  if (k < 1 || k > ImageCount()) return kEmptySlot;
  return images_[static_cast<std::size_t>(k - 1)];
}

// Returns the 1-based ordinal of the first slot with this path, or 0 when no image has it.
std::int32_t ScreenSaverProject::imageOrdinalOf(std::string_view path) const {
  for (std::size_t i = 0; i < images_.size(); ++i) {
    if (images_[i].path == path) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

bool ScreenSaverProject::addImage(const std::string& path) {
  // Duplicates are checked against music and image paths alike; on a duplicate nothing changes.
  if (std::find(mediaItems_.begin(), mediaItems_.end(), path) != mediaItems_.end()) return false;
  ImageSettings slot;
  slot.path = path;
  // Without apply-to-all, a new image gets mask 0, the bottom-right position and no caption.
  slot.mask = ApplyMaskToAll ? CurrentMask : 0;
  slot.position = ApplyCaptionToAll ? CurrentCaptionPosition : kBottomRight;
  slot.caption = ApplyCaptionToAll ? CurrentCaptionText : std::string();
  images_.push_back(std::move(slot));
  mediaItems_.push_back(path);
  return true;
}

// Appends without the duplicate check that addImage makes.
void ScreenSaverProject::addMusic(const std::string& path) {
  mediaItems_.push_back(path);
  ++musicCount_;
}

void ScreenSaverProject::removeEntries(std::vector<std::size_t> positions) {
  // Positions are 0-based list indexes. Erasing from the highest down keeps the lower indexes
  // valid, and removing duplicates keeps an entry from being erased twice.
  std::sort(positions.begin(), positions.end(), std::greater<>());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (std::size_t position : positions) {
    if (position >= mediaItems_.size()) continue;
    const std::string& path = mediaItems_[position];
    if (isMusicPath(path)) {
      --musicCount_;
    } else if (const std::int32_t k = imageOrdinalOf(path); k > 0) {
      // The image slot is found by its path, so images_ stays in step with the image paths in the
      // list.
      images_.erase(images_.begin() + (k - 1));
    }
    // Erased last because path refers into mediaItems_.
    mediaItems_.erase(mediaItems_.begin() + static_cast<std::ptrdiff_t>(position));
  }
}

bool ScreenSaverProject::replaceMedia(std::vector<std::string> items,
                                      std::vector<ImageSettings> images) {
  const auto music = std::count_if(items.begin(), items.end(),
                                   [](const std::string& item) { return isMusicPath(item); });
  // The image slots must match the non-music items one for one: items {a.jpg, s.mp3, b.gif} need 2
  // slots. On a mismatch the project is left as it was.
  if (static_cast<std::size_t>(music) + images.size() != items.size()) return false;
  std::size_t next = 0;
  for (const std::string& item : items) {
    if (isMusicPath(item)) continue;
    // Each slot takes the path of the next non-music item, whatever path it held before.
    images[next++].path = item;
  }
  mediaItems_ = std::move(items);
  images_ = std::move(images);
  musicCount_ = static_cast<std::int32_t>(music);
  return true;
}

void ScreenSaverProject::setImageSettings(std::int32_t k, std::string caption,
                                          std::int32_t position, std::int32_t mask) {
  // An ordinal out of range is ignored.
  if (k < 1 || k > ImageCount()) return;
  ImageSettings& slot = images_[static_cast<std::size_t>(k - 1)];
  slot.caption = std::move(caption);
  slot.position = position;
  slot.mask = mask;
}

// ---------------------------------------------------------------------------------------------
// Operations

void ScreenSaverProject::CommitImageSettings() {
  // Apply-to-all first overwrites every slot with the current values.
  if (ApplyMaskToAll) {
    for (ImageSettings& slot : images_) slot.mask = CurrentMask;
  }
  if (ApplyCaptionToAll) {
    for (ImageSettings& slot : images_) {
      slot.caption = CurrentCaptionText;
      slot.position = CurrentCaptionPosition;
    }
  }
  // The edits are copied and then reset, so each commit sees only the edits made since the last
  // one.
  const CurrentValueEdits edits = CurrentEdits;
  CurrentEdits = {};
  // {-1} marks that no image is selected, as ClearMedia leaves it.
  if (SelectedImages.size() == 1 && SelectedImages.front() == -1) return;
  // With one image selected, all three current values are stored. With several, only the fields
  // flagged as edited are stored, and the rest keep each slot's own value.
  const bool several = SelectedImages.size() > 1;
  for (std::int32_t position : SelectedImages) {
    if (position < 0 || static_cast<std::size_t>(position) >= mediaItems_.size()) continue;
    const std::int32_t k = imageOrdinalOf(mediaItems_[static_cast<std::size_t>(position)]);
    // Music entries have no image ordinal and are skipped.
    if (k == 0) continue;
    const ImageSettings& own = ImageSlot(k);
    setImageSettings(k, !several || edits.caption ? CurrentCaptionText : own.caption,
                     !several || edits.position ? CurrentCaptionPosition : own.position,
                     !several || edits.mask ? CurrentMask : own.mask);
  }
}

void ScreenSaverProject::GatherOptions(const OptionValues& options) {
  // DisplayOrder is 1 for sequence and 2 for random, and it stays unchanged if neither box is set.
  if (options.sequenceOrder) {
    DisplayOrder = 1;
  } else if (options.randomOrder) {
    DisplayOrder = 2;
  }
  IntervalScroll = options.intervalScroll;
  PeriodScroll = options.periodScroll;
  IntervalSeconds = options.intervalSeconds;
  TransitionPeriodPercent = options.periodPercent;
  PhraseText = trimTrailingSpaces(options.phraseText);
  DisplayEvery = trimSpaces(options.displayEvery);
  ShadowColor = options.shadowColour;
  NoExport = options.allowExport;
  InstallMode = options.installMode;
  StretchImages = options.stretchImages;
  UseShadow = options.useShadow;
  // The shadow depth is 4 with a shadow and 1 without; ApplyOptions sets it the same way.
  ShadowDepth = UseShadow ? 4 : 1;
  Phrases = splitPhrases(PhraseText);
  ScreenSaverTitle = options.title;
  // A check list of the wrong length leaves the stored selection unchanged.
  if (options.transitionChecks.size() == kTransitionEffectCount)
    SelectedTransitions = options.transitionChecks;
  if (options.textEffectChecks.size() == kTextEffectCount)
    SelectedTextEffects = options.textEffectChecks;
}

void ScreenSaverProject::ApplyOptions(OptionValues& options) {
  options.sequenceOrder = DisplayOrder == 1;
  // Any DisplayOrder other than 1 shows as random.
  options.randomOrder = !options.sequenceOrder;

  // The corrected scroll value is stored back, and the seconds shown are 100 minus it: the default
  // 97 shows "3", and 99 shows "1".
  IntervalScroll = scrollOrDefault(IntervalScroll, kIntervalScrollMax, kIntervalScrollDefault);
  options.intervalSeconds = decimalText(100 - IntervalScroll);
  options.intervalScroll = IntervalScroll;
  PeriodScroll = scrollOrDefault(PeriodScroll, kPeriodScrollMax, kPeriodScrollDefault);
  // The percentage shown is 300 minus the scroll value, so the default 200 shows "100".
  options.periodPercent = decimalText(300 - PeriodScroll);
  options.periodScroll = PeriodScroll;

  options.displayEvery = DisplayEvery;
  options.shadowColour = ShadowColor;

  options.allowExport = NoExport;
  options.installMode = InstallMode;
  // Single file and install mode always show as opposites.
  options.singleFile = !InstallMode;
  options.useShadow = UseShadow;
  ShadowDepth = UseShadow ? 4 : 1;
  options.stretchImages = StretchImages;
  options.applyMaskToAll = ApplyMaskToAll;
  options.applyCaptionToAll = ApplyCaptionToAll;

  // The phrase box shows the stored phrases, not the text it had before.
  PhraseText = joinPhrases(Phrases);
  options.phraseText = PhraseText;

  options.backgroundKind = Background;
  options.gradientFromShown = Background == BackgroundKind::Gradient;
  // The thumbnail is shown only for a picture background; otherwise it is empty.
  options.backgroundThumbnail =
      Background == BackgroundKind::Picture ? BackgroundPicture : std::string();
  options.backgroundColour = BackgroundColor;
  options.gradientFromColour = GradientFromColor;

  options.transitionChecks = SelectedTransitions;
  options.textEffectChecks = SelectedTextEffects;
}

bool ScreenSaverProject::ClearMedia() {
  // An empty list returns false and changes nothing.
  if (mediaItems_.empty()) return false;
  // Commits pending image settings, which also resets CurrentEdits, before everything is emptied.
  if (ImageCount() > 0) CommitImageSettings();
  SelectedImages = {-1};
  mediaItems_.clear();
  images_.clear();
  musicCount_ = 0;
  return true;
}
