#pragma once

// Runs one row of the transition table with the arguments of the 200 x 150 preview, and the
// step that finishes every transition. An index outside the table runs nothing.

#include <cstddef>

#include "editor/preview/effect_context.h"

// Runs the routine of row `index` (0..31) in variant `variant` on the context's surfaces:
// PicDst is the destination, PicSource the new picture, PicTmp and P4 the scratch surfaces.
// Afterwards clears PicTmp for the slides that say so. Returns false when the row runs no
// routine (an index outside the table).
bool runTransitionRoutine(std::size_t index, int variant, EffectContext& context);

// Whether row `index` has a routine in this build.
bool hasTransitionRoutine(std::size_t index);

// Leaves the complete new picture in the destination, persistent and on top of its siblings,
// whatever the routine did.
void FinishTransition(Surface& destination, const Surface& source, SurfaceStack& container,
                      FrameClock& clock);
