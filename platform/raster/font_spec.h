#pragma once

// FontSpec: the font a surface draws text with — a face, a size in points (converted to
// pixels at 96 per inch) or an explicit cell height and width in pixels, and boldness.

#include <string>

struct FontSpec {
  std::string face = "Tahoma";
  double pointSize = 9;
  bool bold = false;
  // An explicit character cell in pixels, as a font created with a height and a width; 0
  // means "from pointSize" (and, for the width, the face's natural proportions).
  int heightPixels = 0;
  int widthPixels = 0;

  // The height in pixels at 96 per inch: 10.5 pt is 14 px.
  double pixelSize() const { return heightPixels > 0 ? heightPixels : pointSize * 96.0 / 72.0; }

  bool operator==(const FontSpec&) const = default;
};
