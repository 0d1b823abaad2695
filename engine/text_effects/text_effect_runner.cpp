#include "engine/text_effects/text_effect_runner.h"

#include "engine/text_effects/fading_and_gathering_letters.h"
#include "engine/text_effects/helical_display.h"
#include "engine/text_effects/sliding_text.h"
#include "engine/text_effects/spacing_and_dropping_text.h"
#include "engine/text_effects/text_effect_support.h"

bool runFontEffectRoutine(std::size_t index, int variant, EffectContext& context,
                          const ShadowRamp& ramp, int depth, std::string_view text) {
  PreviewSurfaces& s = context.surfaces;
  Surface& display = s.PicDst;
  Surface& clean = s.PicSource;
  Surface& scratch = s.PicTmp;
  FrameClock& clock = context.clock;
  switch (index) {
    case 0:
      FlyIn(display, clean, scratch, clock, ramp, depth, text, variant);
      return true;
    case 1:
      StepFlyIn(display, clean, scratch, clock, ramp, depth, text, variant);
      return true;
    case 2:
      StretchDisplay(display, clean, clock, ramp, depth, text, variant);
      return true;
    case 3:
      DropDisplay(display, clean, scratch, s.P4, clock, context.random, ramp, depth, text, variant);
      return true;
    case 4:
      Aggregation(display, clean, scratch, clock, context.random, ramp, depth, text);
      return true;
    case 5:
      LetterForLetter(display, clean, scratch, clock, ramp, depth, text, variant);
      return true;
    case 6:
      HelicalDisplay(display, clean, scratch, clock, ramp, depth, text, variant);
      return true;
    default:
      return false;
  }
}

ShadowRamp playTextEffect(EffectContext& context, std::size_t index, int variant,
                          std::string_view text, const TextEffectStyle& style) {
  PreviewSurfaces& surfaces = context.surfaces;
  Surface& display = surfaces.PicDst;
  ShadowRamp ramp;
  guardedStep([&] {
    ramp = BuildShadowRamp(style.shadowColour, style.fontColour, style.depth);
    display.repaint();
  });
  guardedStep([&] {
    setFontSize(display, surfaces.PicTmp.font().pointSize);
    display.setPersistent(false);
  });
  guardedStep([&] { context.clock.letPendingEventsRun(); });
  guardedStep([&] { runFontEffectRoutine(index, variant, context, ramp, style.depth, text); });
  display.setPersistent(true, ScreenUpdate::KeepUntilRepaint);
  return ramp;
}
