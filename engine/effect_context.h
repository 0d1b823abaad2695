#pragma once

// EffectContext: what a transition or text effect routine works with — the preview surfaces
// and their container, the frame clock it waits on and the one random generator. Routines are
// plain functions over it; they know nothing of widgets. Also the small helpers every routine
// shares.

#include <exception>

#include "engine/effect_surfaces.h"
#include "engine/rounding.h"
#include "platform/clock/frame_clock.h"
#include "platform/random/uniform_random.h"
#include "platform/raster/colour.h"

struct EffectContext {
  EffectSurfaces& surfaces;
  FrameClock& clock;
  UniformRandom& random;
  // The window colour of the current skin, which a page-turning effect puts back on
  // compositionSurface.
  Colour windowColour = kWindowColour;
};

// Copies the rectangle (x, y, w, h) of the source's picture to the same place in the
// destination's canvas (the screen while a transition runs).
inline void copyArea(Surface& dst, const Surface& src, int x, int y, int w, int h) {
  copyRect(dst.canvas(), x, y, w, h, src.canvas(), x, y);
}

// A surface's width and height in pixels, as the routines use them (W and H).
inline int widthOf(const Surface& s) {
  return s.width();
}
inline int heightOf(const Surface& s) {
  return s.height();
}

// Runs one step of playing an effect: a step that fails ends there and the next one still runs,
// so an effect always finishes its surfaces.
template <typename Step>
void guardedStep(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}
