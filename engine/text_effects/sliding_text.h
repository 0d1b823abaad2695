#pragma once

// Sliding text effects: the text moves in a straight line from an edge of the display to its
// centred place — FlyIn moves the whole text, StepFlyIn brings the letters in one after
// another. Each frame erases the previous place from the clean copy, draws on the scratch and
// shows the band that holds the text; the last frame stays on the display.

#include <string_view>

#include "engine/text_effects/shadow_text.h"
#include "platform/clock/frame_clock.h"
#include "platform/raster/surface.h"

// The whole text flies in: 0 from the left, 1 from the top, 2 from the right, 3 from the
// bottom; every frame waits 700.
void FlyIn(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock,
           const ShadowRamp& ramp, int depth, std::string_view text, int variant);

// The letters fly in one at a time: 0 from the left edge, last letter first; 1 falling from the
// top, first letter first; 2 from the right edge, first letter first; 3 rising from the bottom,
// last letter first.
void StepFlyIn(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock,
               const ShadowRamp& ramp, int depth, std::string_view text, int variant);
