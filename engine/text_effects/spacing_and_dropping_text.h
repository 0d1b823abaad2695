#pragma once

// Spacing and dropping text effects, which change the shape of the text rather than only its
// place: StretchDisplay draws the whole text straight onto the display with a letter spacing
// that closes from very wide to normal, overshooting a little; DropDisplay lets each letter
// fall as a huge, translucent glyph that shrinks and becomes opaque until it lands, drawn into
// the clean copy so that later frames keep it. The last frame stays on the display.

#include <string_view>

#include "engine/text_effects/shadow_text.h"
#include "platform/clock/frame_clock.h"
#include "platform/random/uniform_random.h"
#include "platform/raster/surface.h"

// 137 frames of 1000 with the spacing 128 down to -3 and back to 0: 0 hangs on the right edge
// and settles at the centre, 1 contracts about the centre, 2 mirrors 0 from the left.
void StretchDisplay(Surface& display, Surface& clean, FrameClock& clock, const ShadowRamp& ramp,
                    int depth, std::string_view text, int variant);

// Each letter falls in 12 frames of 300 and lands in the clean copy: 0 and 2 in reading order,
// 1 and 3 in a new random order; 0 and 1 start narrow and widen, 2 and 3 start at least as
// wide as tall. `scratch` gives the measurements and the face of the falling glyphs,
// `secondScratch` is where they are drawn.
void DropDisplay(Surface& display, Surface& clean, const Surface& scratch, Surface& secondScratch,
                 FrameClock& clock, UniformRandom& random, const ShadowRamp& ramp, int depth,
                 std::string_view text, int variant);
