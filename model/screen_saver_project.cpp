#include "model/screen_saver_project.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "formats/decimal_text.h"

const std::string kDefaultPhraseText =
    "Nimbo DevoviVuviv Rarud\r\nCreate Professional Screen Savers\r\n";

namespace {

const ImageSettings kEmptySlot{};

// The scroll-bar ranges; a stored value outside its range (or the 0 of "not stored") falls
// back to the default position.
constexpr std::int32_t kIntervalScrollDefault = 97;
constexpr std::int32_t kIntervalScrollMax = 99;
constexpr std::int32_t kPeriodScrollDefault = 200;
constexpr std::int32_t kPeriodScrollMax = 299;

std::int32_t scrollOrDefault(std::int32_t value, std::int32_t max, std::int32_t fallback) {
  return value >= 1 && value <= max ? value : fallback;
}

}  // namespace

bool isMusicPath(std::string_view path) {
  if (path.size() < 3) return false;
  std::string tail(path.substr(path.size() - 3));
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail == "MP3" || tail == "WAV" || tail == "MID";
}

std::string mediaCountsText(std::int32_t images, std::int32_t music) {
  return "Add Images(" + std::to_string(images) + ") and Music(" + std::to_string(music) + ")";
}

std::vector<std::string> splitPhrases(std::string_view text) {
  if (text.find('\r') == std::string_view::npos) return {std::string(text)};
  std::vector<std::string> phrases;
  std::string_view rest = text;
  for (;;) {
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
  if (phrases.empty()) phrases.emplace_back();
  return phrases;
}

std::string joinPhrases(const std::vector<std::string>& phrases) {
  std::string text;
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += phrases[i];
  }
  return text;
}

DevoviVuvivProject::DevoviVuvivProject() = default;

// ---------------------------------------------------------------------------------------------
// Media list

const ImageSettings& DevoviVuvivProject::ImageSlot(std::int32_t k) const {
  if (k < 1 || k > ImageCount()) return kEmptySlot;
  return images_[static_cast<std::size_t>(k - 1)];
}

std::int32_t DevoviVuvivProject::imageOrdinalOf(std::string_view path) const {
  for (std::size_t i = 0; i < images_.size(); ++i) {
    if (images_[i].path == path) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

bool DevoviVuvivProject::addImage(const std::string& path) {
  if (std::find(mediaItems_.begin(), mediaItems_.end(), path) != mediaItems_.end()) return false;
  ImageSettings slot;
  slot.path = path;
  slot.mask = ApplyMaskToAll ? CurrentMask : 0;
  slot.position = ApplyCaptionToAll ? CurrentCaptionPosition : kBottomRight;
  slot.caption = ApplyCaptionToAll ? CurrentCaptionText : std::string();
  images_.push_back(std::move(slot));
  mediaItems_.push_back(path);
  return true;
}

void DevoviVuvivProject::addMusic(const std::string& path) {
  mediaItems_.push_back(path);
  ++musicCount_;
}

void DevoviVuvivProject::removeEntries(std::vector<std::size_t> positions) {
  std::sort(positions.begin(), positions.end(), std::greater<>());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (std::size_t position : positions) {
    if (position >= mediaItems_.size()) continue;
    const std::string& path = mediaItems_[position];
    if (isMusicPath(path)) {
      --musicCount_;
    } else if (const std::int32_t k = imageOrdinalOf(path); k > 0) {
      images_.erase(images_.begin() + (k - 1));
    }
    mediaItems_.erase(mediaItems_.begin() + static_cast<std::ptrdiff_t>(position));
  }
}

bool DevoviVuvivProject::replaceMedia(std::vector<std::string> items,
                                      std::vector<ImageSettings> images) {
  const auto music = std::count_if(items.begin(), items.end(),
                                   [](const std::string& item) { return isMusicPath(item); });
  if (static_cast<std::size_t>(music) + images.size() != items.size()) return false;
  std::size_t next = 0;
  for (const std::string& item : items) {
    if (isMusicPath(item)) continue;
    images[next++].path = item;
  }
  mediaItems_ = std::move(items);
  images_ = std::move(images);
  musicCount_ = static_cast<std::int32_t>(music);
  return true;
}

void DevoviVuvivProject::setImageSettings(std::int32_t k, std::string caption,
                                          std::int32_t position, std::int32_t mask) {
  if (k < 1 || k > ImageCount()) return;
  ImageSettings& slot = images_[static_cast<std::size_t>(k - 1)];
  slot.caption = std::move(caption);
  slot.position = position;
  slot.mask = mask;
}

// ---------------------------------------------------------------------------------------------
// Operations

void DevoviVuvivProject::CommitImageSettings() {
  if (ApplyMaskToAll) {
    for (ImageSettings& slot : images_) slot.mask = CurrentMask;
  }
  if (ApplyCaptionToAll) {
    for (ImageSettings& slot : images_) {
      slot.caption = CurrentCaptionText;
      slot.position = CurrentCaptionPosition;
    }
  }
  if (SelectedImages.size() == 1 && SelectedImages.front() == -1) return;
  for (std::int32_t position : SelectedImages) {
    if (position < 0 || static_cast<std::size_t>(position) >= mediaItems_.size()) continue;
    const std::int32_t k = imageOrdinalOf(mediaItems_[static_cast<std::size_t>(position)]);
    if (k == 0) continue;
    setImageSettings(k, CurrentCaptionText, CurrentCaptionPosition, CurrentMask);
  }
}

void DevoviVuvivProject::GatherOptions(const OptionControls& controls) {
  if (controls.Option1) {
    DisplayOrder = 1;
  } else if (controls.Option3) {
    DisplayOrder = 2;
  }
  IntervalScroll = controls.VScrollTime;
  PeriodScroll = controls.VScrollTimePercent;
  IntervalSeconds = controls.TxtTime;
  TransitionPeriodPercent = controls.TxtTimePercent;
  PhraseText = trimTrailingSpaces(controls.TxtPhrase);
  DisplayEvery = trimSpaces(controls.TxtLoop);
  ShadowColor = controls.LblShadowColor;
  NoExport = controls.ChkExport;
  InstallMode = controls.ChkSetup;
  StretchImages = controls.ChkStretch;
  UseShadow = controls.ChkShadow;
  ShadowDepth = UseShadow ? 4 : 1;
  Phrases = splitPhrases(PhraseText);
  DevoviVuvivTitle = controls.TxtSSName;
  if (controls.StyleList.size() == kTransitionEffectCount) SelectedTransitions = controls.StyleList;
  if (controls.FontList.size() == kFontEffectCount) SelectedFontEffects = controls.FontList;
}

bool DevoviVuvivProject::ApplyOptions(OptionControls& controls) {
  controls.Option1 = DisplayOrder == 1;
  controls.Option3 = !controls.Option1;

  IntervalScroll = scrollOrDefault(IntervalScroll, kIntervalScrollMax, kIntervalScrollDefault);
  controls.TxtTime = decimalText(100 - IntervalScroll);
  controls.VScrollTime = IntervalScroll;
  PeriodScroll = scrollOrDefault(PeriodScroll, kPeriodScrollMax, kPeriodScrollDefault);
  controls.TxtTimePercent = decimalText(300 - PeriodScroll);
  controls.VScrollTimePercent = PeriodScroll;

  controls.TxtLoop = DisplayEvery;
  controls.LblShadowColor = ShadowColor;

  controls.ChkExport = NoExport;
  controls.ChkSetup = InstallMode;
  controls.ChkExe = !InstallMode;
  controls.ChkShadow = UseShadow;
  ShadowDepth = UseShadow ? 4 : 1;
  controls.ChkStretch = StretchImages;
  controls.ChkMask = ApplyMaskToAll;
  controls.ChkCaption = ApplyCaptionToAll;

  // The phrase box shows the stored phrases, not the text it had before.
  PhraseText = joinPhrases(Phrases);
  controls.TxtPhrase = PhraseText;

  controls.selectedBackground = Background;
  controls.LblFromColorVisible = Background == BackgroundKind::Gradient;
  controls.PicBackGroundThumbnail =
      Background == BackgroundKind::Picture ? BackgroundPicture : std::string();
  controls.PicBackGroundColour = BackgroundColor;
  controls.LblFromColorColour = GradientFromColor;

  controls.StyleList = SelectedTransitions;
  controls.FontList = SelectedFontEffects;
  return Loading;
}

bool DevoviVuvivProject::ClearMedia() {
  if (mediaItems_.empty()) return false;
  if (ImageCount() > 0) CommitImageSettings();
  SelectedImages = {-1};
  mediaItems_.clear();
  images_.clear();
  musicCount_ = 0;
  return true;
}
