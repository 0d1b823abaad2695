#pragma once

// What the text effects share besides the layered text: the common start on the scratch
// surface, the text split into its letters with their single-letter widths, and setting a
// surface's font size. Nothing here draws a frame or waits.

#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/frame_clock.h"
#include "platform/raster/surface.h"

// The common start of an effect: the scratch is emptied and given the display's size, and the
// display's current screen goes into the scratch and into the clean copy; pending events run.
void beginOnScratch(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock);

// A text split into its characters (a UTF-8 sequence is one character, as is every byte that
// belongs to none), with the width of each character drawn alone on a surface.
struct Letters {
  std::vector<std::string> letter;
  std::vector<int> width;

  int count() const { return static_cast<int>(letter.size()); }
  // The widths of letters first..last (0-based, inclusive) added up; 0 for an empty range.
  int widthOf(int first, int last) const;
};
Letters lettersOf(const Surface& surface, std::string_view text);

// Sets the size in points of a surface's font, keeping its face and weight.
void setFontSize(Surface& surface, double points);
