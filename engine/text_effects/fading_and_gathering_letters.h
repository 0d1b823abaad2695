#pragma once

// Fading and gathering letter effects: LetterForLetter fades the letters in one after another
// at their final places, growing them in two variants; Aggregation sends every letter in from
// a random point of the display's edge and gathers them into the centred text. Letters are
// placed by their single-letter widths; the last frame stays on the display.

#include <string_view>

#include "engine/text_effects/shadow_text.h"
#include "platform/clock/frame_clock.h"
#include "platform/random/uniform_random.h"
#include "platform/raster/surface.h"

// Each letter goes from opacity 25 to 255 in 47 steps of 300: 0 left to right, 1 right to left,
// 2 and 3 the same while growing from a small size to the scratch's own.
void LetterForLetter(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock,
                     const ShadowRamp& ramp, int depth, std::string_view text, int variant);

// 100 steps from random edge points to the centred text, waiting 305 rising to 800; the whole
// text is drawn in one piece at the end. Reseeds `random` from the clock first.
void Aggregation(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock,
                 UniformRandom& random, const ShadowRamp& ramp, int depth, std::string_view text);
