#pragma once

// The one place where the player calls the engine's effects: a transition from the picture
// shown to the next one, and a text effect over the picture shown, both through the engine's
// play functions. The player never draws an effect itself; it only chooses which one plays, in
// which variant, and with which text, font and colours.

#include <cstddef>
#include <string_view>

#include "engine/effect_context.h"
#include "platform/raster/colour.h"
#include "platform/raster/text_font.h"

// How the text of the text effects looks.
struct TextLook {
  TextFont font;
  Colour fontColour = kWhite;
  Colour shadowColour = kBlack;
  int depth = 4;
};

// The names and variant counts of the effects, as the editor lists them.
std::size_t transitionCount();
std::size_t textEffectCount();
std::string_view transitionName(std::size_t row);
std::string_view textEffectName(std::size_t index);
int transitionVariants(std::size_t row);
int textEffectVariants(std::size_t index);

// Plays row `row` of the transition table from shownSurface to the picture in incomingSurface and
// leaves the new picture in shownSurface, persistent and on top.
void playShowTransition(std::size_t row, int variant, EffectContext& context);

// Plays text effect `index` with `text` over the picture in shownSurface. The text stays on the
// screen until the next picture replaces it; shownSurface's persistent image keeps the bare
// picture.
void playShowTextEffect(std::size_t index, int variant, EffectContext& context,
                        const TextLook& look, std::string_view text);
