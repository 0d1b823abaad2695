#pragma once

// Slides: transitions that move whole surfaces inside the preview container instead of copying
// pixels frame by frame; a surface is loaded once with a picture, raised and then moved step by
// step, and the container shows it wherever it stands. They need not leave the picture complete
// or the destination on top (the transition's finishing step does both).

#include "platform/clock/frame_clock.h"
#include "platform/raster/surface.h"
#include "platform/raster/surface_stack.h"

// The new picture (carried by `tmp`) slides in over the old one in `a` steps, stopping one
// pixel short: 0 from the right, 1 from below, 2 from the left, 3 from above.
void SideSlide(Surface& dst, const Surface& src, Surface& tmp, SurfaceStack& container,
               FrameClock& clock, int a, int variant);
// As SideSlide along a diagonal: 0 from the bottom right, 1 bottom left, 2 top left, 3 top right.
void DiagonalSlide(Surface& dst, const Surface& src, Surface& tmp, SurfaceStack& container,
                   FrameClock& clock, int a, int variant);
// The old picture (in `tmp`) and the new one (drawn into `dst`, which turns persistent) move
// apart, change places in the stacking order and move back: 0 apart horizontally with the old
// one going left, 1 vertically with the old one going up, 2 and 3 the other way round.
void SwapPictures(Surface& dst, const Surface& src, Surface& tmp, SurfaceStack& container,
                  FrameClock& clock, int a, int variant);
// The new picture (`src` itself) pushes the old one (in `tmp`) out, both moving together: the
// new one comes 0 from the left, 1 from below, 2 from the right, 3 from above. Ends with the
// new picture in `dst`, on top and drawing to the screen again.
void PushPullSlide(Surface& dst, Surface& src, Surface& tmp, SurfaceStack& container,
                   FrameClock& clock, int a, int variant);
