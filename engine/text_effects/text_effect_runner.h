#pragma once

// Plays one entry of the text-effect table on the preview's surfaces: playTextEffect is the one
// way every program shows a text effect (the editor's preview, the command-line tool, the
// player, the benchmarks and the tests). shownSurface is the display, incomingSurface the clean
// copy, scratchSurface the scratch and compositionSurface the second scratch, as the table passes
// them.

#include <cstddef>
#include <string_view>

#include "engine/effect_context.h"
#include "engine/text_effects/shadow_text.h"
#include "platform/raster/colour.h"

// Runs the routine of entry `index` (0..6) in `variant` with `text` drawn in `depth` layers
// coloured by `ramp`, on a display already prepared. Returns false when there is no such entry.
bool runTextEffectRoutine(std::size_t index, int variant, EffectContext& context,
                          const ShadowRamp& ramp, int depth, std::string_view text);

// The colours and depth a text effect draws its text with.
struct TextEffectStyle {
  Colour fontColour = kWhite;
  Colour shadowColour = kBlack;
  // The layers of the text: 1 draws it flat.
  int depth = 1;
};

// Plays entry `index` in `variant` over the picture the display shows, drawing `text` in
// `style`: repaints the display, gives it the scratch's font size, switches it to drawing on
// its screen only, runs the routine and switches it back to persistent drawing without
// repainting, so the text stays on the screen until the display is next repainted. Waits go to
// the context's clock, which also scales them; random numbers come from the context's
// generator. Each step is guarded on its own, so the display always ends persistent. Returns
// the layer colours it drew with.
ShadowRamp playTextEffect(EffectContext& context, std::size_t index, int variant,
                          std::string_view text, const TextEffectStyle& style);
