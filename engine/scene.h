#pragma once

// PreviewScene: what one composed preview picture shows, as plain values — the picture and its
// shown size, the screen saver's background, the mask and the caption. The editor fills it from
// its model, the player from a created screen saver's settings; the composition only draws it.

#include <cstdint>
#include <string>

#include "model/option_kinds.h"
#include "platform/raster/colour.h"

// A picture file with the size it is shown at (its header's size, turned when the picture
// stands on its side). A zero size means the picture is not drawn.
struct ScenePicture {
  std::string path;
  int width = 0;
  int height = 0;
};

struct PreviewScene {
  ScenePicture picture;
  BackgroundKind background = BackgroundKind::SolidColour;
  Colour backgroundColour = kBlack;
  Colour gradientFromColour = kBlue;
  // The background picture; only drawn with BackgroundKind::Picture.
  ScenePicture backgroundPicture;
  // 1..7 picks a mask shape; anything else draws the picture unmasked.
  int mask = 0;
  std::string caption;
  std::int32_t captionPosition = kBottomRight;
  // The caption font's size, which places the caption (taken as pixels).
  int fontSize = 24;
  Colour fontColour = kWhite;
};
