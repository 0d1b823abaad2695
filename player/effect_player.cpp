/*
 * Thin wrappers between the player and the engine's effect tables. The listing functions read the
 * transition and text-effect tables with a bounds check. The play functions forward an
 * EffectContext to the engine's runners, and the text one first gives every surface the chosen
 * font.
 */
#include "player/effect_player.h"

#include "engine/text_effects/shadow_text.h"
#include "engine/text_effects/text_effect_runner.h"
#include "engine/text_effects/text_effect_table.h"
#include "engine/transitions/transition_runner.h"
#include "engine/transitions/transition_table.h"

std::size_t transitionCount() {
  return kTransitionEffectCount;
}

std::size_t textEffectCount() {
  return kTextEffectCount;
}

std::string_view transitionName(std::size_t row) {
  // An out-of-range index yields an empty name instead of reading past the table, and the variant
  // functions below answer 1 for it.
  return row < kTransitionEffectCount ? kTransitionEffects[row].listText : std::string_view();
}

std::string_view textEffectName(std::size_t index) {
  return index < kTextEffectCount ? kTextEffects[index].listText : std::string_view();
}

int transitionVariants(std::size_t row) {
  return row < kTransitionEffectCount ? variantCount(row) : 1;
}

int textEffectVariants(std::size_t index) {
  return index < kTextEffectCount ? textEffectVariantCount(index) : 1;
}

void playShowTransition(std::size_t row, int variant, EffectContext& context) {
  playTransition(context, row, variant);
}

void playShowTextEffect(std::size_t index, int variant, EffectContext& context,
                        const TextLook& look, std::string_view text) {
  EffectSurfaces& s = context.surfaces;
  // The effects measure on the scratch and draw on the display in the scratch's size; the
  // second scratch draws the enlarged letters of one effect in the same face.
  s.shownSurface.setFont(look.font);
  s.scratchSurface.setFont(look.font);
  s.compositionSurface.setFont(look.font);
  // Only the look's colours and depth reach the engine as a style, because the font is already set
  // on the surfaces above.
  playTextEffect(context, index, variant, text,
                 TextEffectStyle{look.fontColour, look.shadowColour, look.depth});
}
