#pragma once

// The table of the seven text effects, in the order of the text-effect list: the text the list
// shows and the variant counter that picks the variant a preview plays. The routines and the
// surfaces they get are looked up by runTextEffectRoutine (font_effect_runner.h).

#include <array>
#include <cstddef>
#include <string_view>

#include "common/product_info.h"
#include "engine/variant_counters.h"
#include "model/option_kinds.h"

struct TextEffect {
  std::string_view listText;
  VariantCounter counter;
};

inline constexpr std::array<TextEffect, kTextEffectCount> kTextEffects = {{
    {"Fly In(4)", VariantCounter::Cycle4},
    {"Step Fly In(4)", VariantCounter::Cycle4},
    {"Stretch Display(3)", VariantCounter::Cycle3},
    {"Drop Display(4)", VariantCounter::Cycle4},
    {"Aggregation", VariantCounter::None},
    {"Letter-for-Letter(4)", VariantCounter::Cycle4},
    {"Helical Display(2)", VariantCounter::Cycle2},
}};

// The number of variants of an entry: the modulus of its counter (1 for the entry without one).
constexpr int textEffectVariantCount(std::size_t index) {
  return static_cast<int>(kTextEffects[index].counter);
}

// The text every preview draws: the window title, not the phrases.
inline constexpr std::string_view kTextEffectPreviewText = kProductName;
