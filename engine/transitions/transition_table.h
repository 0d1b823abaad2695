#pragma once

// The table of the 32 transition effects, in the order of the transition list: the text the
// list shows and the shared variant counter that picks the variant a preview plays. The
// routines and their arguments are looked up by runTransitionRoutine (transition_runner.h).

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/variant_counters.h"
#include "model/option_kinds.h"

struct TransitionEffect {
  std::string_view listText;
  VariantCounter counter;
};

inline constexpr std::array<TransitionEffect, kTransitionEffectCount> kTransitionEffects = {{
    {"Dissolve Wipe(2)", VariantCounter::Cycle2},
    {"Random Line Wipe(3)", VariantCounter::Cycle3},
    {"Cross Wipe(4)", VariantCounter::Cycle4},
    {"Side Wipe(4)", VariantCounter::Cycle4},
    {"Both Sides Wipe(2)", VariantCounter::Cycle2},
    {"Box Wipe(2)", VariantCounter::Cycle2},
    {"Bevel Wipe(2)", VariantCounter::Cycle2},
    {"Blinds Wipe(2)", VariantCounter::Cycle2},
    {"Mesh Wipe(2)", VariantCounter::Cycle2},
    {"Line Push Wipe(4)", VariantCounter::Cycle4},
    {"Circle Wipe(2)", VariantCounter::Cycle2},
    {"Arc Wipe(2)", VariantCounter::Cycle2},
    {"Arc Wipe 2(2)", VariantCounter::Cycle2},
    {"Clock Wipe", VariantCounter::None},
    {"Scan Wipe(2)", VariantCounter::Cycle2},
    {"Laser Wipe", VariantCounter::None},
    {"Roll Wipe(4)", VariantCounter::Cycle4},
    {"Diamond Wipe(2)", VariantCounter::Cycle2},
    {"Sweeping Blinds Wipe 1(4)", VariantCounter::Cycle4},
    {"Sweeping Blinds Wipe 2(2)", VariantCounter::Cycle2},
    {"Sparkle Wipe(4)", VariantCounter::Cycle4},
    {"Random Band Wipe(4)", VariantCounter::Cycle4},
    {"Check Box Wipe(2)", VariantCounter::Cycle2},
    {"Side Slide(4)", VariantCounter::Cycle4},
    {"Diagonal Slide(4)", VariantCounter::Cycle4},
    {"Swap(4)", VariantCounter::Cycle4},
    {"Push-Pull Slide(4)", VariantCounter::Cycle4},
    {"Fade in", VariantCounter::None},
    {"Side Wipe Soft(4)", VariantCounter::Cycle4},
    {"Zoom 1(2)", VariantCounter::Cycle2},
    {"Zoom 2(2)", VariantCounter::Cycle2},
    {"Unrip Page(2)", VariantCounter::Cycle2},
}};

// The number of variants of a row: the modulus of its counter (1 for rows without one).
constexpr int variantCount(std::size_t index) {
  return static_cast<int>(kTransitionEffects[index].counter);
}
