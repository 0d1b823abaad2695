#pragma once

// Patterned wipes: transitions that reveal the new picture along a repeating pattern of lines,
// outlines or square cells whose positions follow a fixed formula — sweeping blinds, two
// diagonal bevel fronts, a diamond outline and a check-box grid. Each routine draws frames onto
// the destination's canvas and waits between them on the clock; none of them draws at random,
// and none has to leave the picture complete (the transition's finishing step does that).

#include "platform/clock/frame_clock.h"
#include "platform/raster/surface.h"

// Five staggered 5-pixel slats fill one line each per step while the pattern sweeps on by one
// slat: 0 columns left to right, 1 rows top to bottom, 2 columns right to left, 3 rows bottom
// to top. The sweep covers positions -24..225 whatever the surface size.
void SweepingBlindsWipe1(Surface& dst, const Surface& src, FrameClock& clock, int variant);
// The same sweep applied to concentric rectangle outlines: 0 from the border inwards, 1 from
// the centre outwards.
void SweepingBlindsWipe2(Surface& dst, const Surface& src, FrameClock& clock, int variant);
// Two diagonal fronts of square cells (a cells across) advancing from opposite corners:
// 0 from the bottom-right and top-left corners, 1 from the bottom-left and top-right.
void BevelWipe(Surface& dst, const Surface& src, FrameClock& clock, int a, int variant);
// A diamond outline of square cells (a cells across) around the centre: 0 shrinking towards
// it, 1 growing from it.
void DiamondWipe(Surface& dst, const Surface& src, FrameClock& clock, int a, int variant);
// Square cells of a pixels: 0 every cell fills from its borders inwards, 1 a square grows in
// the middle of every cell.
void CheckBoxWipe(Surface& dst, const Surface& src, FrameClock& clock, int a, int variant);
