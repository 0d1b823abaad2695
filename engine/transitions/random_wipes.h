#pragma once

// Random wipes: transitions whose order of revealing is random — cells of a grid, whole lines,
// a band with torn edges and a sparkling front. Random orders come from ShuffledRange and single
// numbers from the one generator passed in. Each routine draws frames onto the destination's
// canvas and waits between them on the clock; none has to leave the picture complete (the
// transition's finishing step does that).

#include "platform/clock/frame_clock.h"
#include "platform/random/uniform_random.h"
#include "platform/raster/surface.h"

// The cells of an n x n grid in random order, one per frame; speed 1 waits 10 units a frame,
// any other speed 100.
void DissolveWipe(Surface& dst, const Surface& src, FrameClock& clock, UniformRandom& random,
                  int speed, int n);
// n whole lines in random order: 0 rows, 1 columns, 2 a row and a column per frame.
void RandomLineWipe(Surface& dst, const Surface& src, FrameClock& clock, UniformRandom& random,
                    int n, int variant);
// A band half the picture thick, cut into strips s pixels wide and each strip shifted at
// random along the sweep: 0 down, 1 to the left, 2 up, 3 to the right.
void RandomBandWipe(Surface& dst, const Surface& src, FrameClock& clock, UniformRandom& random,
                    int s, int variant);
// A front of random pixels trailed by a denser zone, four short segments and the completed
// line, with pixels 1/d of the picture: 0 columns moving right, 1 rows moving down, 2 columns
// moving left, 3 rows moving up. The front always takes 281 steps.
void SparkleWipe(Surface& dst, const Surface& src, FrameClock& clock, UniformRandom& random, int d,
                 int variant);
