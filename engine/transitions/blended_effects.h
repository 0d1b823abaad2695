#pragma once

// Blended and scaled effects: transitions that blend the new picture over the old one with a
// constant opacity, draw mirrored stretched strips, scale whole pictures (nearest pixel) or fold
// the old picture back like a page. They draw onto the destination's canvas (its screen while a
// transition runs, whose persistent image keeps the old picture for the zooms to read) and wait
// between frames; they need not leave the picture complete (the finishing step does that).

#include "platform/clock/frame_clock.h"
#include "platform/raster/colour.h"
#include "platform/raster/surface.h"

// The whole new picture blended over the old one 74 times with a growing opacity; the last
// blend (opacity 255) leaves exactly the new picture.
void FadeIn(Surface& dst, const Surface& src, FrameClock& clock);
// A soft front about 60 strips wide crosses the picture in `a` divisions: 0 moving right,
// 1 down, 2 left, 3 up.
void SideWipeSoft(Surface& dst, const Surface& src, FrameClock& clock, int a, int variant);
// A roll 30 cells long, showing the next cells of the new picture mirrored, crosses the picture
// in `a` cells and lays the new picture down behind it: 0 moving right, 1 down, 2 left, 3 up.
void RollWipe(Surface& dst, const Surface& src, FrameClock& clock, int a, int variant);
// 1: the new picture grows out of the centre over the old one; 0: the old picture shrinks into
// the centre over the new one, double-buffered through `tmp`.
void Zoom1(Surface& dst, const Surface& src, Surface& tmp, FrameClock& clock, int variant);
// Zooms into the centre of the old picture, then back out of the centre of the new one, in
// steps of 1/a of the picture's size.
void Zoom2Through(Surface& dst, const Surface& src, FrameClock& clock, int a);
// The old picture shrinks into the centre over black (drawn through `tmp`), then the new one
// grows out of it.
void Zoom2Center(Surface& dst, const Surface& src, Surface& tmp, FrameClock& clock);
// The old picture is peeled back, whitened and mirrored on the flap, uncovering the new one:
// 0 from the left, 1 from the top. `p4` is the white layer of the flap; afterwards its back
// colour becomes `windowColour` (the window colour of the current skin).
void UnripPage(Surface& dst, const Surface& src, Surface& tmp, Surface& p4, FrameClock& clock,
               Colour windowColour, int variant);
