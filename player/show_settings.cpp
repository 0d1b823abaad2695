/*
 * Builds ShowSettings from a package's numbered text records. Fixed settings use named record
 * numbers. The captions, positions, masks and phrases sit after a base that shifts with the image
 * and music counts. Each number is range-checked and replaced by a default when it is absent, not
 * decimal or out of range, so the only failure is a media table that does not match the counts.
 */
#include "player/show_settings.h"

#include "formats/decimal_text.h"

namespace {

// The number in `record` when it is one and lies in first..last; otherwise `fallback`.
int numberIn(const PackageReader& package, std::int64_t record, int first, int last, int fallback) {
  // A missing record, non-decimal text or a value outside first..last gives the fallback; for
  // example, "9" for a position with range 0..6 gives kBottomRight.
  const Result<std::string> text = package.text(record);
  if (!text) return fallback;
  const std::optional<std::int32_t> value = parseDecimal(*text);
  if (!value || *value < first || *value > last) return fallback;
  return *value;
}

Colour colourIn(const PackageReader& package, std::int64_t record, Colour fallback) {
  // A colour is a single number from 0 to 0xFFFFFF.
  return numberIn(package, record, 0, 0xFFFFFF, fallback);
}

template <std::size_t N>
std::array<bool, N> selectionIn(const PackageReader& package, std::int64_t record) {
  // Character k of the raw record selects entry k when it is '1'. A short or missing record leaves
  // the rest unselected, and extra characters are ignored, so "101" with N = 5 gives true, false,
  // true, false, false.
  std::array<bool, N> selected{};
  const Result<std::string> raw = package.raw(record);
  if (!raw) return selected;
  for (std::size_t k = 0; k < N && k < raw->size(); ++k) selected[k] = (*raw)[k] == '1';
  return selected;
}

}  // namespace

Result<ShowSettings> readShowSettings(const PackageReader& package) {
  ShowSettings s;
  s.form = package.form();
  const int n = package.imageCount();
  const int m = package.musicCount();
  const int p = package.phraseCount();
  // With n = 2 and m = 1, base is kSettingsMediaBase + 6. Captions are at base+1..2, positions at
  // base+3..4, masks at base+5..6 and phrases from base+7.
  const std::int64_t base = kSettingsMediaBase + 2 * (std::int64_t{n} + m);

  const std::vector<PackageItem>& items = package.items();
  // Images come first in the media table, then songs, which the indexes below rely on.
  if (items.size() != static_cast<std::size_t>(n) + static_cast<std::size_t>(m)) {
    return Failure{"the media table does not match the image and music counts"};
  }
  for (int l = 0; l < n; ++l) {
    ShowImage image;
    image.item = items[static_cast<std::size_t>(l)];
    const Result<std::string> caption = package.text(base + 1 + l);
    // A missing caption leaves the caption empty.
    if (caption) image.caption = *caption;
    image.position = numberIn(package, base + n + 1 + l, 0, 6, kBottomRight);
    image.mask = numberIn(package, base + 2 * n + 1 + l, 0, 7, 0);
    s.images.push_back(std::move(image));
  }
  for (int l = 0; l < m; ++l) s.songs.push_back(items[static_cast<std::size_t>(n + l)]);
  for (int l = 0; l < p; ++l) {
    const Result<std::string> phrase = package.text(base + 3 * n + 1 + l);
    // A missing phrase stays as an empty string, so phrase k still matches its record.
    s.phrases.push_back(phrase ? *phrase : std::string());
  }

  s.background = static_cast<BackgroundKind>(numberIn(package, kSettingsBackgroundKind, 1, 3, 1));
  s.backgroundColour = colourIn(package, kSettingsBackgroundColor, kBlack);
  s.gradientFromColour = colourIn(package, kSettingsGradientFromColor, kBlue);
  s.backgroundPicture = package.background();
  s.stretchImages = numberIn(package, kSettingsStretchImages, 0, 1, 0) == 1;

  // A missing or empty face keeps the default font name.
  if (const Result<std::string> face = package.text(kSettingsFontName); face && !face->empty()) {
    s.fontName = *face;
  }
  s.fontSize = numberIn(package, kSettingsFontSize, 1, 500, 24);
  s.fontColour = colourIn(package, kSettingsFontColor, kWhite);
  s.fontBold = numberIn(package, kSettingsFontBold, 0, 1, 0) == 1;
  s.shadowColour = colourIn(package, kSettingsShadowColor, kBlack);
  s.shadowDepth = numberIn(package, kSettingsShadowDepth, 1, 4, 4);

  // Order value 2 means random, and it is also the fallback.
  s.randomOrder = numberIn(package, kSettingsDisplayOrder, 1, 2, 2) == 2;
  s.intervalSeconds = numberIn(package, kSettingsInterval, 1, 99, 3);
  s.periodPercent = numberIn(package, kSettingsPeriod, 1, 299, 100);
  s.displayEvery = numberIn(package, kSettingsDisplayEvery, 0, 1000000, 7);
  s.noExport = numberIn(package, kSettingsNoExport, 0, 1, 0) == 1;

  s.transitions = selectionIn<kTransitionEffectCount>(package, kSettingsSelectedTransitions);
  s.textEffects = selectionIn<kTextEffectCount>(package, kSettingsSelectedTextEffects);
  return s;
}
