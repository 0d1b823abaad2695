#pragma once

// Text measuring and drawing on pixel images, done with Qt on the images' own pixels. Fonts
// are sized in pixels at 96 per inch so results do not depend on the screen; the product's
// face "Tahoma" is registered from the system's font files at start. Fonts, measurements and
// laid-out lines are cached, because the text effects draw the same few texts thousands of
// times; the cache never changes what is drawn. Needs a running QGuiApplication; knows
// nothing of widgets.

#include <span>
#include <string_view>

#include "platform/raster/colour.h"
#include "platform/raster/pixel_image.h"
#include "platform/raster/surface.h"
#include "platform/raster/text_font.h"

// Makes the product's fonts available to Qt (once; later calls do nothing). Returns false when
// the font files are missing, in which case Qt substitutes a similar face.
bool registerProductFonts();

struct TextExtent {
  int width = 0;
  int height = 0;
};

enum class HorizontalAlign { Left, Centre, Right };

struct TextRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The width (advances plus `characterExtra` after every character) and height (ascent plus
// descent) of a single line of UTF-8 text. A font with an explicit cell measures exactly its
// cell height.
TextExtent measureText(const TextFont& font, std::string_view text, int characterExtra = 0);

// Draws one line of text with its cell's top-left corner at (x, y), background untouched.
void drawText(PixelImage& image, int x, int y, std::string_view text, const TextFont& font,
              Colour colour, int characterExtra = 0);

// Draws one line of text at the top of `rect`, aligned horizontally, clipped to `rect`; an
// empty rectangle shows nothing.
void drawTextInRect(PixelImage& image, const TextRect& rect, std::string_view text,
                    const TextFont& font, Colour colour, HorizontalAlign align,
                    int characterExtra = 0);

// One copy of a text in a layered drawing: its rectangle and its colour.
struct TextLayer {
  TextRect rect;
  Colour colour = kBlack;
};

// Draws the text once per layer, in order, each exactly as drawTextInRect would — the layers of
// a shadowed text in one painting pass.
void drawTextLayers(PixelImage& image, std::span<const TextLayer> layers, std::string_view text,
                    const TextFont& font, HorizontalAlign align, int characterExtra = 0);

// The same with a surface's own font, character extra and fore colour, onto its canvas.
TextExtent measureText(const Surface& surface, std::string_view text);
void drawText(Surface& surface, int x, int y, std::string_view text);
void drawTextInRect(Surface& surface, const TextRect& rect, std::string_view text,
                    HorizontalAlign align);
