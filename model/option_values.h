#pragma once

// OptionValues: the values of the screen saver's options as the editor window's controls hold
// them, as plain data named for what they mean. The project model reads them in GatherOptions
// and fills them in ApplyOptions; the window binds its widgets to this struct and owns nothing
// of the logic; the builder and the command-line tool set them directly.

#include <string>
#include <vector>

#include "model/option_kinds.h"
#include "platform/raster/colour.h"

struct OptionValues {
  // Step 1: the background panel and the two apply-to-all boxes.
  BackgroundKind backgroundKind = BackgroundKind::SolidColour;
  Colour backgroundColour = kBlack;  // the background swatch's colour
  std::string backgroundThumbnail;   // picture whose 30 x 20 thumbnail the swatch shows, or ""
  Colour gradientFromColour = kBlue;
  bool gradientFromShown = false;
  bool applyCaptionToAll = true;
  bool applyMaskToAll = true;

  // Step 2: text effects.
  std::vector<bool> textEffectChecks;  // check state of each text-effect entry
  std::string phraseText;
  std::string displayEvery = "7";
  bool useShadow = true;
  Colour shadowColour = kBlack;

  // Step 3: transitions and timing.
  std::vector<bool> transitionChecks;  // check state of each transition entry
  std::string intervalSeconds = "3";
  int intervalScroll = 97;
  std::string periodPercent = "100";
  int periodScroll = 200;
  bool sequenceOrder = false;  // "Sequence"
  bool randomOrder = true;     // "Random"

  // Step 4: output.
  std::string title;
  bool stretchImages = false;
  bool installMode = false;
  bool singleFile = true;
  bool allowExport = false;
};
