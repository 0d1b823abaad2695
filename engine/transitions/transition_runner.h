#pragma once

// Plays one row of the transition table: playTransition is the one way every program shows a
// transition (the editor's preview, the command-line tool, the player, the benchmarks and the
// tests). Also its two parts: the row's routine with the arguments of the 200 x 150 preview,
// and the step that finishes every transition. An index outside the table runs nothing.

#include <cstddef>
#include <functional>

#include "engine/effect_context.h"

// Runs the routine of row `index` (0..31) in variant `variant` on the context's surfaces:
// shownSurface is the destination, incomingSurface the new picture, scratchSurface and
// compositionSurface the scratch surfaces. Afterwards clears scratchSurface for the slides that say
// so. Returns false when the row runs no routine (an index outside the table).
bool runTransitionRoutine(std::size_t index, int variant, EffectContext& context);

// Whether row `index` has a routine in this build.
bool hasTransitionRoutine(std::size_t index);

// Leaves the complete new picture in the destination, persistent and on top of its siblings,
// whatever the routine did.
void FinishTransition(Surface& destination, const Surface& source, SurfaceStack& container,
                      FrameClock& clock);

// Plays row `index` in `variant` from the picture on shownSurface to the one on incomingSurface:
// switches shownSurface to drawing on its screen only, runs the routine and finishes the
// transition. Waits go to the context's clock, which also scales them by the transition period (or
// by the player's own timing); random numbers come from the context's generator. Each step is
// guarded on its own, so a step that fails still leaves the complete new picture in place.
// `afterRoutine`, when given, sees the surfaces between the routine and the finishing step.
void playTransition(EffectContext& context, std::size_t index, int variant,
                    const std::function<void(const EffectSurfaces&)>& afterRoutine = {});
