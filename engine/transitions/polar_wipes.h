#pragma once

// Polar wipes: transitions that copy small blocks of the new picture along circles, tangent
// arcs, waves, a clock hand or rays around the centre of the picture, waiting on the clock
// after each ring, wave step or hand position. They draw onto the destination's canvas only
// and do not have to leave the picture complete (the transition's finishing step does that,
// except that the laser wipe copies the whole picture itself at its end).

#include <vector>

#include "platform/clock/frame_clock.h"
#include "platform/random/uniform_random.h"
#include "platform/raster/surface.h"

// The angles of the polar wipes' angle loop: theta starts at 0 and is advanced by repeated
// single-precision addition of `step` while it stays at or below 6.2832 (in single precision).
// A step of 0.004 gives 1571 angles, a step of 0.01 gives 629.
std::vector<float> angleLoop(float step);

// Rings of 5 x 5 blocks around the centre: 0 opening from the centre, 1 closing towards it.
void CircleWipe(Surface& dst, const Surface& src, FrameClock& clock, int variant);
// Rings of 12 x 12 blocks placed by the tangent, so each ring is a pair of open curves through
// the centre column whose arms run out sideways: 0 opening from the horizontal centre line,
// 1 closing onto it. Near right angles the arms run far outside the picture; a block placed
// beyond any possible surface is not drawn at all, and every ring still waits.
void ArcWipe(Surface& dst, const Surface& src, FrameClock& clock, int variant);
// Two wavy fronts moving from opposite edges to the centre line: 0 from the left and right,
// 1 from the top and bottom.
void ArcWipe2(Surface& dst, const Surface& src, FrameClock& clock, int variant);
// A hand of blocks sweeping once around the centre, clockwise on the screen, from a random
// start angle; `a` divides the picture into the hand's block size and spacing.
void ClockWipe(Surface& dst, const Surface& src, FrameClock& clock, UniformRandom& random, int a);
// A growing circle of 8 x 8 blocks, each shooting a ray four pixels wide out to a fixed outer
// circle, in the colour the screen shows at the block's middle (black where that lies outside
// the picture); ends by copying the whole picture and with the line width back at 1.
void LaserWipe(Surface& dst, const Surface& src, FrameClock& clock);
