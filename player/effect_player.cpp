#include "player/effect_player.h"

#include "editor/fonteffects/font_effect_runner.h"
#include "editor/fonteffects/font_effect_table.h"
#include "editor/fonteffects/shadow_text.h"
#include "editor/preview/transition_runner.h"
#include "editor/preview/transition_table.h"

std::size_t transitionCount() {
  return kTransitionEffectCount;
}

std::size_t textEffectCount() {
  return kFontEffectTableSize;
}

std::string_view transitionName(std::size_t row) {
  return row < kTransitionEffectCount ? kTransitionEffects[row].listText : std::string_view();
}

std::string_view textEffectName(std::size_t index) {
  return index < kFontEffectTableSize ? kFontEffects[index].listText : std::string_view();
}

int transitionVariants(std::size_t row) {
  return row < kTransitionEffectCount ? variantCount(row) : 1;
}

int textEffectVariants(std::size_t index) {
  return index < kFontEffectTableSize ? fontVariantCount(index) : 1;
}

void playTransition(std::size_t row, int variant, EffectContext& context) {
  PreviewSurfaces& s = context.surfaces;
  s.PicDst.setPersistent(false);
  runTransitionRoutine(row, variant, context);
  FinishTransition(s.PicDst, s.PicSource, s.PicContainer, context.clock);
}

void playTextEffect(std::size_t index, int variant, EffectContext& context, const TextLook& look,
                    std::string_view text) {
  PreviewSurfaces& s = context.surfaces;
  // The effects measure on the scratch and draw on the display, in the same font.
  s.PicDst.setFont(look.font);
  s.PicTmp.setFont(look.font);
  s.P4.setFont(look.font);
  const ShadowRamp ramp = BuildShadowRamp(look.shadowColour, look.fontColour, look.depth);
  s.PicDst.setPersistent(false);
  runFontEffectRoutine(index, variant, context, ramp, look.depth, text);
  s.PicDst.setPersistent(true, ScreenUpdate::KeepUntilRepaint);
}
