#pragma once

// ScreenSaverProject: everything the editor knows about the screen saver being edited — the
// media list with the per-image settings, the background, the text-effect, transition and
// output options, and the editor's state flags. It is plain logic: it shows nothing, reads no
// file and checks no picture header; the window, the file formats and the media commands do
// that and keep this model consistent through its operations.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/option_kinds.h"
#include "model/option_values.h"
#include "platform/raster/colour.h"

// The names of the caption positions (CaptionPosition), in the order of the caption-location
// list.
inline constexpr const char* kCaptionPositionNames[] = {
    "Top Middle",  "Top Left",     "Top Right", "Bottom Middle",
    "Bottom Left", "Bottom Right", "Center"};

inline constexpr int kMaskCount = 7;  // masks 1..7; 0 is no mask

// One slot of the per-image settings: the image's path and its caption, caption position and
// mask.
struct ImageSettings {
  std::string path;
  std::string caption;
  std::int32_t position = 0;
  std::int32_t mask = 0;

  bool operator==(const ImageSettings&) const = default;
};

// A media entry is music when the last three characters of its path, upper-cased, are "MP3",
// "WAV" or "MID"; every other entry is an image.
bool isMusicPath(std::string_view path);

// The phrases of a phrase text: its lines, split at CR LF. A text ending in CR LF gives a last,
// empty phrase; there is always at least one phrase.
std::vector<std::string> splitPhrases(std::string_view text);
// The phrases joined with CR LF, as the phrase box shows them.
std::string joinPhrases(const std::vector<std::string>& phrases);

extern const std::string kDefaultPhraseText;

// The label above the media list: its design text while the list is empty, else the counts.
inline constexpr const char* kMediaLabelDefault = "Add Images and Music:";
std::string mediaCountsText(std::int32_t images, std::int32_t music);

class ScreenSaverProject {
 public:
  ScreenSaverProject();

  // ---- Media list --------------------------------------------------------------------------
  const std::vector<std::string>& MediaItems() const { return mediaItems_; }
  std::int32_t ImageCount() const { return static_cast<std::int32_t>(images_.size()); }
  std::int32_t MusicCount() const { return musicCount_; }

  // The settings of image k, counted from 1 among the image entries in list order. Any other
  // k (0 included) gives the empty slot that stands for "no image": empty path and caption,
  // position 0 and mask 0.
  const ImageSettings& ImageSlot(std::int32_t k) const;
  // All image slots in list order: ImageCount() of them (none when there are no images).
  const std::vector<ImageSettings>& ImageSlots() const { return images_; }
  // The ordinal (from 1) of the first image slot whose path equals `path` exactly, or 0.
  std::int32_t imageOrdinalOf(std::string_view path) const;

  // Appends an image entry unless some entry already equals `path`; the new slot takes the
  // current mask and caption where the apply-to-all boxes say so. Returns whether it was added.
  bool addImage(const std::string& path);
  // Appends a music entry; the same music file may stand in the list twice.
  void addMusic(const std::string& path);
  // Removes the entries at the given list positions, from the last to the first. An image
  // takes the first slot with its path along; every other image keeps its settings.
  void removeEntries(std::vector<std::size_t> positions);
  // Replaces the whole list: `images` holds one slot per image entry of `items`, in order
  // (the project reader gives the settings it read). Returns false, changing nothing, when the
  // counts do not agree.
  bool replaceMedia(std::vector<std::string> items, std::vector<ImageSettings> images);
  // Sets the stored caption, position and mask of image k (1..ImageCount()).
  void setImageSettings(std::int32_t k, std::string caption, std::int32_t position,
                        std::int32_t mask);

  // ---- Operations named by the editor ------------------------------------------------------
  // Writes the current caption, position and mask to the selected images (and, where an
  // apply-to-all box is checked, that value to every image). One selected image takes all
  // three; several selected images take only the values the user changed since the current
  // values were last taken from an image or committed, so each keeps what nobody touched.
  void CommitImageSettings();
  void GatherOptions(const OptionValues& options);
  // Pushes the model into the option values the window shows.
  void ApplyOptions(OptionValues& options);
  // Empties the media list (committing the current values first). Returns false, doing
  // nothing, when the list is already empty.
  bool ClearMedia();

  // ---- Current per-image editor values -------------------------------------------------------
  std::string CurrentCaptionText;
  std::int32_t CurrentCaptionPosition = kBottomRight;
  std::int32_t CurrentMask = 0;
  // Which current values the user changed since they were taken from an image or committed.
  struct CurrentValueEdits {
    bool caption = false;
    bool position = false;
    bool mask = false;
  };
  CurrentValueEdits CurrentEdits;
  bool ApplyCaptionToAll = true;
  bool ApplyMaskToAll = true;
  // List positions of the selected image entries, ascending; {-1} when none is selected.
  std::vector<std::int32_t> SelectedImages{-1};

  // ---- Background ----------------------------------------------------------------------------
  BackgroundKind Background = BackgroundKind::SolidColour;  // `BackgroundKind`
  Colour BackgroundColor = kBlack;
  Colour GradientFromColor = kBlue;
  std::string BackgroundPicture;

  // ---- Text effects --------------------------------------------------------------------------
  std::string FontName = "Tahoma";
  std::int32_t FontSize = 24;
  Colour FontColor = kWhite;
  bool FontBold = false;
  bool UseShadow = true;
  std::int32_t ShadowDepth = 4;
  Colour ShadowColor = kBlack;
  std::string PhraseText = kDefaultPhraseText;
  std::vector<std::string> Phrases{""};
  std::int32_t PhraseCount() const { return static_cast<std::int32_t>(Phrases.size()); }
  std::string DisplayEvery = "7";
  std::vector<bool> SelectedTextEffects = std::vector<bool>(kTextEffectCount, true);

  // ---- Transitions and timing ------------------------------------------------------------------
  std::vector<bool> SelectedTransitions = std::vector<bool>(kTransitionEffectCount, true);
  // Stored forms: the scroll-bar values, 100 - seconds and 300 - percent (0 = not stored).
  std::int32_t IntervalScroll = 97;
  std::int32_t PeriodScroll = 200;
  // The texts of the interval and period boxes at the last GatherOptions ("" = empty box).
  std::string IntervalSeconds = "3";
  std::string TransitionPeriodPercent = "100";
  std::int32_t DisplayOrder = 2;  // 1 sequence, 2 random

  // ---- Output ----------------------------------------------------------------------------------
  std::string ScreenSaverTitle;
  bool StretchImages = false;
  bool InstallMode = false;
  bool NoExport = false;

  // ---- Saved state -------------------------------------------------------------------------
  // The screen saver changed since it was last saved or opened.
  bool Modified = false;

 private:
  std::vector<std::string> mediaItems_;
  std::vector<ImageSettings> images_;
  std::int32_t musicCount_ = 0;
};
