#pragma once

// SkinColors: the colours of the current skin, read from its description file (".ini") — the
// window background, the About window's link colours, text and box colours, the picture-button
// border colours, the separator colour and the About window's gradient. Reading never shows
// anything and never fails outright: whatever cannot be read keeps its previous value.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/colour.h"

struct SkinColors {
  Colour background = kBlack;       // field 1: window, frames, picture boxes, menu icon strip
  Colour linkColour = kBlack;       // field 2: About window links at rest
  Colour linkHoverColour = kBlack;  // field 3: About window link under the mouse
  Colour textColour = kBlack;       // field 4: labels, check boxes, option buttons
  Colour boxBackColour = kBlack;    // field 5: text, list and combo boxes
  Colour boxTextColour = kBlack;    // field 6
  Colour borderDark = kBlack;       // field 7: picture-button frame, dark side
  Colour borderLight = kBlack;      // field 8: picture-button frame, light side
  Colour separatorColour = kBlack;  // field 9: the separator above the bottom row of buttons
  std::int32_t field10 = 0;         // read, not used
  std::int32_t gradientFirst = 0;   // field 11: a fixed channel of the About gradient
  std::int32_t gradientSecond = 0;  // field 12
  std::string gradientLetterA;      // fields 13 and 14 choose the running channel
  std::string gradientLetterB;
};

// Splits a description file into its fields: a field ends at a line break (CR, LF or CR LF) or
// a comma; blanks at its start are skipped; a field that begins with a double quote runs to the
// next double quote (dropped), and whatever follows up to the next separator is dropped too.
// At most `maxFields` fields are returned.
std::vector<std::string> descriptionFields(std::string_view text, std::size_t maxFields);

// Reads the first 15 fields of `text` into `colors`. Field 0 is not interpreted; for fields 1 to
// 14 the value is the text after the first "=" (the whole field when there is none). A field
// the text does not hold, or that is not a whole number where one is needed, leaves its value.
void readSkinColors(std::string_view text, SkinColors& colors);

// The same from the file at `path`; a file that cannot be read changes nothing. Returns
// whether the file was read.
bool readSkinColorsFile(const std::string& path, SkinColors& colors);

// The description file beside a skin file: the skin's path with its last four characters
// replaced by ".ini".
std::string skinColorsPath(const std::string& skinPath);

// The About window's background: 64 horizontal bands from top to bottom. The running channel
// of band i (1..64) is 256 - 1.5 i rounded half to even; the letters choose which channel runs.
// When the letters form no known pair, every band keeps the colour of the one above (black for
// the first).
std::array<Colour, 64> aboutGradient(const SkinColors& colors);
