#pragma once

// The large-font rescaling of the editor window. The window was laid out for 15 twips per
// pixel (96 dots per inch). A screen whose logical resolution differs has 1440 / dpi twips per
// pixel; the window's controls are then rescaled by that over 15 in each direction, and every
// control's font becomes the whole part of 9 times the horizontal factor, plus 1, in points.
// The rescaling keeps every control at its designed size in pixels; since this window is laid
// out in device-independent pixels already, only the fonts change.

#include <optional>

struct ControlScale {
  double rx = 1.0;  // twips per pixel across / 15
  double ry = 1.0;  // twips per pixel down / 15
  double dpiX = 96.0;
};

// Nothing when the screen has 96 dots per inch in both directions (no rescaling is done).
std::optional<ControlScale> controlScaleFor(double dpiX, double dpiY);

// The font size every control gets, in points: floor(9 rx) + 1 (8 at 120 dpi).
int scaledFontPoints(const ControlScale& scale);
