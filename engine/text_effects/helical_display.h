#pragma once

// The helical display effect: the text appears as a tiny speck running along the top edge of
// the display to its middle, then travels an inward spiral of three joined circular arcs,
// growing from one point to the scratch's own size, until it rests in the centre. The last
// frame stays on the display; the scratch keeps the rounded font size.

#include <string_view>

#include "engine/text_effects/shadow_text.h"
#include "platform/clock/frame_clock.h"
#include "platform/raster/surface.h"

// 0 turns clockwise starting from the left; 1 is its mirror image.
void HelicalDisplay(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock,
                    const ShadowRamp& ramp, int depth, std::string_view text, int variant);
