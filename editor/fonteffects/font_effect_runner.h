#pragma once

// Runs one entry of the text-effect table on the preview's surfaces: PicDst is the display,
// PicSource the clean copy, PicTmp the scratch and P4 the second scratch, as the table passes
// them. It does not prepare the display or the colours: the preview run does that.

#include <cstddef>
#include <string_view>

#include "editor/fonteffects/shadow_text.h"
#include "editor/preview/effect_context.h"

// Runs entry `index` (0..6) in `variant` with `text` drawn in `depth` layers coloured by
// `ramp`. Returns false when there is no such entry.
bool runFontEffectRoutine(std::size_t index, int variant, EffectContext& context,
                          const ShadowRamp& ramp, int depth, std::string_view text);
