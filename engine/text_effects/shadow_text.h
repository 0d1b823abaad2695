#pragma once

// The two drawing primitives every text effect uses: the colour ramp of the text's layers
// (BuildShadowRamp) and the layered text itself (DrawShadowText, DrawShadowTextSized), which
// extrudes the text downwards from the shadow colour towards the font colour. They draw on a
// surface's canvas and know nothing of frames, effects or widgets.

#include <string_view>
#include <vector>

#include "platform/raster/colour.h"
#include "platform/raster/surface.h"

// The colour of every layer of a shadowed text, layer 0 (drawn first, lowest) to layer
// depth - 1 (the font colour), as single-precision components.
struct ShadowRamp {
  std::vector<float> red;
  std::vector<float> green;
  std::vector<float> blue;

  int depth() const { return static_cast<int>(red.size()); }
  // The colour of layer i, each component rounded; layers beyond the ramp take its last colour.
  Colour colour(int layer) const;
};

// The ramp from one step past the shadow colour `s` to exactly the font colour `f` in `depth`
// layers (depth >= 1; 1 gives the font colour alone).
ShadowRamp BuildShadowRamp(Colour s, Colour f, int depth);

// Draws `text` in `depth` layers on `surface` with the surface's font: layer 0 in a box of the
// text's own size whose top is `y` + depth, each further layer one pixel higher, centred in the
// box, each in its ramp colour. Leaves the surface's fore colour at the last layer's colour. It
// lets no events run: a window repainting in the middle of a frame would show a display whose
// text was erased and not yet drawn again; events run at the effects' waits, between frames.
void DrawShadowText(Surface& surface, const ShadowRamp& ramp, float x, float y, int depth,
                    std::string_view text);

// The same in a box of `width` x `height` pixels, across which the text is centred.
void DrawShadowTextSized(Surface& surface, const ShadowRamp& ramp, float x, float y, int depth,
                         std::string_view text, int width, int height);
