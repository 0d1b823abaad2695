#pragma once

// Strip wipes: transitions that reveal the new picture by copying straight strips, lines or
// rectangle outlines from the source to the destination in a fixed order. Each routine draws
// frames onto the destination's canvas and waits between them on the clock; none of them has
// to leave the picture complete (the transition's finishing step does that).

#include "platform/clock/frame_clock.h"
#include "platform/raster/surface.h"

// Strips of the new picture one after another: 0 left to right, 1 top to bottom, 2 right to
// left, 3 bottom to top; n strips.
void SideWipe(Surface& dst, const Surface& src, FrameClock& clock, int n, int variant);
// Opens from the centre line towards both edges: 0 vertical strips, 1 horizontal.
void BothSidesWipe(Surface& dst, const Surface& src, FrameClock& clock, int n, int variant);
// Concentric one-pixel outlines: 0 closing from the border, 1 opening from the centre.
void BoxWipe(Surface& dst, const Surface& src, FrameClock& clock, int variant);
// Venetian blinds with period p: 0 horizontal slats, 1 vertical.
void BlindsWipe(Surface& dst, const Surface& src, FrameClock& clock, int p, int variant);
// Interleaved lines filling from opposite ends: 0 rows, 1 columns.
void MeshWipe(Surface& dst, const Surface& src, FrameClock& clock, int a, int b, int variant);
// A scan line whose row is stretched over the part not reached yet: 0 upwards, 1 downwards.
void ScanWipe(Surface& dst, const Surface& src, FrameClock& clock, int variant);
// A comb whose alternate teeth slide in from opposite edges: 0/2 vertical (4 or 2 wide),
// 1/3 horizontal.
void CrossWipe(Surface& dst, const Surface& src, FrameClock& clock, int variant);
// Every other line appears at once; after a pause the others push the old picture out
// (kept in `tmp`): 0 from the right, 1 from below, 2 from the left, 3 from above.
void LinePushWipe(Surface& dst, const Surface& src, Surface& tmp, FrameClock& clock, int a, int b,
                  int variant);
