#pragma once

// OptionControls: the values that the option controls of the editor window hold, as plain
// data. The project model reads them in GatherOptions and fills them in ApplyOptions; the
// window binds its widgets to this struct and owns nothing of the logic.

#include <string>
#include <vector>

#include "model/option_kinds.h"
#include "platform/raster/colour.h"

struct OptionControls {
  // Step 1: the background panel and the two apply-to-all boxes.
  BackgroundKind selectedBackground =
      BackgroundKind::SolidColour;      // OptBackColor/OptGraColor/OptBackPic
  Colour PicBackGroundColour = kBlack;  // back colour of the swatch PicBackGround
  std::string PicBackGroundThumbnail;   // picture whose 30 x 20 thumbnail the swatch shows, or ""
  Colour LblFromColorColour = kBlue;
  bool LblFromColorVisible = false;
  bool ChkCaption = true;
  bool ChkMask = true;

  // Step 2: text effects.
  std::vector<bool> FontList;  // check state of each text-effect entry
  std::string TxtPhrase;
  std::string TxtLoop = "7";
  bool ChkShadow = true;
  Colour LblShadowColor = kBlack;

  // Step 3: transitions and timing.
  std::vector<bool> StyleList;  // check state of each transition entry
  std::string TxtTime = "3";
  int VScrollTime = 97;
  std::string TxtTimePercent = "100";
  int VScrollTimePercent = 200;
  bool Option1 = false;  // "Sequence"
  bool Option3 = true;   // "Random"

  // Step 4: output.
  std::string TxtSSName;
  bool ChkStretch = false;
  bool ChkSetup = false;
  bool ChkExe = true;
  bool ChkExport = false;
};
