#include "engine/text_effects/text_effect_runner.h"

#include <array>

#include "engine/text_effects/fading_and_gathering_letters.h"
#include "engine/text_effects/helical_display.h"
#include "engine/text_effects/sliding_text.h"
#include "engine/text_effects/spacing_and_dropping_text.h"
#include "engine/text_effects/text_effect_support.h"
#include "engine/text_effects/text_effect_table.h"

namespace {

// What an entry's routine is called with: the display (the shown surface), its clean copy (the
// incoming surface), the scratch, the services, and the text with its layers.
struct TextRoutineCall {
  EffectContext& context;
  int variant;
  Surface& display;
  Surface& clean;
  Surface& scratch;
  FrameClock& clock;
  const ShadowRamp& ramp;
  int depth;
  std::string_view text;
};

// One row for each entry of kTextEffects, in the same order.
constexpr std::array<void (*)(const TextRoutineCall&), kTextEffectCount> kTextEffectRoutines = {{
    // Fly In
    [](const TextRoutineCall& c) {
      FlyIn(c.display, c.clean, c.scratch, c.clock, c.ramp, c.depth, c.text, c.variant);
    },
    // Step Fly In
    [](const TextRoutineCall& c) {
      StepFlyIn(c.display, c.clean, c.scratch, c.clock, c.ramp, c.depth, c.text, c.variant);
    },
    // Stretch Display
    [](const TextRoutineCall& c) {
      StretchDisplay(c.display, c.clean, c.clock, c.ramp, c.depth, c.text, c.variant);
    },
    // Drop Display: also uses the composition surface as a second scratch.
    [](const TextRoutineCall& c) {
      DropDisplay(c.display, c.clean, c.scratch, c.context.surfaces.compositionSurface, c.clock,
                  c.context.random, c.ramp, c.depth, c.text, c.variant);
    },
    // Aggregation: one variant.
    [](const TextRoutineCall& c) {
      Aggregation(c.display, c.clean, c.scratch, c.clock, c.context.random, c.ramp, c.depth,
                  c.text);
    },
    // Letter-for-Letter
    [](const TextRoutineCall& c) {
      LetterForLetter(c.display, c.clean, c.scratch, c.clock, c.ramp, c.depth, c.text, c.variant);
    },
    // Helical Display
    [](const TextRoutineCall& c) {
      HelicalDisplay(c.display, c.clean, c.scratch, c.clock, c.ramp, c.depth, c.text, c.variant);
    },
}};

}  // namespace

bool runTextEffectRoutine(std::size_t index, int variant, EffectContext& context,
                          const ShadowRamp& ramp, int depth, std::string_view text) {
  if (index >= kTextEffectRoutines.size()) return false;
  EffectSurfaces& s = context.surfaces;
  kTextEffectRoutines[index]({context, variant, s.shownSurface, s.incomingSurface, s.scratchSurface,
                              context.clock, ramp, depth, text});
  return true;
}

ShadowRamp playTextEffect(EffectContext& context, std::size_t index, int variant,
                          std::string_view text, const TextEffectStyle& style) {
  EffectSurfaces& surfaces = context.surfaces;
  Surface& display = surfaces.shownSurface;
  ShadowRamp ramp;
  guardedStep([&] {
    ramp = BuildShadowRamp(style.shadowColour, style.fontColour, style.depth);
    display.repaint();
  });
  guardedStep([&] {
    setFontSize(display, surfaces.scratchSurface.font().pointSize);
    display.setPersistent(false);
  });
  guardedStep([&] { context.clock.letPendingEventsRun(); });
  guardedStep([&] { runTextEffectRoutine(index, variant, context, ramp, style.depth, text); });
  display.setPersistent(true, ScreenUpdate::KeepUntilRepaint);
  return ramp;
}
