#pragma once

// TextFont: the font a surface draws text with — a face, a size in points (converted to
// pixels at 96 per inch) or an explicit character cell in pixels, and boldness.

#include <string>

struct TextFont {
  std::string face = "Tahoma";
  double pointSize = 9;
  bool bold = false;
  // An explicit character cell, as a font created with a height and a width: heightPixels is
  // the whole cell (ascent plus descent) and widthPixels the average character width, which
  // stretches or narrows the glyphs. 0 means "from pointSize" for the height and the face's
  // natural proportions for the width.
  int heightPixels = 0;
  int widthPixels = 0;

  // The em height in pixels at 96 per inch of a font sized in points: 10.5 pt is 14 px. A font
  // with an explicit cell gives its cell height here.
  double pixelSize() const { return heightPixels > 0 ? heightPixels : pointSize * 96.0 / 72.0; }

  bool operator==(const TextFont&) const = default;
};
