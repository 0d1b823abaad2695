#pragma once

// ShowSettings: everything a created screen saver says about its show, read from its settings
// records into plain values — the pictures with their captions and masks, the songs, the
// background, the text of the text effects, the order, the interval, the pace and the chosen
// effects. The package reader has already checked the counts and the media table; values
// that are out of their range here fall back to the editor's defaults rather than stop the
// show. It reads no media bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/text_effects/text_effect_table.h"
#include "engine/transitions/transition_table.h"
#include "formats/package_reader.h"
#include "platform/raster/colour.h"
#include "platform/system/result.h"

struct ShowImage {
  PackageItem item;
  std::string caption;
  int position = 5;
  int mask = 0;
};

struct ShowSettings {
  SettingsForm form = SettingsForm::Packaged;
  std::vector<ShowImage> images;
  std::vector<PackageItem> songs;

  BackgroundKind background = BackgroundKind::SolidColour;
  Colour backgroundColour = kBlack;
  Colour gradientFromColour = kBlue;
  std::optional<PackageItem> backgroundPicture;
  bool stretchImages = false;

  std::string fontName = "Tahoma";
  int fontSize = 24;  // points
  Colour fontColour = kWhite;
  bool fontBold = false;
  Colour shadowColour = kBlack;
  int shadowDepth = 4;

  bool randomOrder = true;
  int intervalSeconds = 3;
  int periodPercent = 100;
  // A text effect after every this many pictures; 0 shows none.
  int displayEvery = 7;
  std::vector<std::string> phrases;

  std::array<bool, kTransitionEffectCount> transitions{};
  std::array<bool, kTextEffectCount> textEffects{};
  bool noExport = false;
};

Result<ShowSettings> readShowSettings(const PackageReader& package);
