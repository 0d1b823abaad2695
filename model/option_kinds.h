#pragma once

// The kinds of value a screen saver's options take, numbered as every file stores them: the
// kinds of background, the caption positions, and how many transitions and text effects the
// lists hold. The model, the formats and the engine share them; the engine's effect tables
// list exactly this many rows.

#include <cstddef>
#include <cstdint>

enum class BackgroundKind : int { SolidColour = 1, Gradient = 2, Picture = 3 };

// Caption positions, in the order of the caption-location list.
enum CaptionPosition : std::int32_t {
  kTopMiddle = 0,
  kTopLeft = 1,
  kTopRight = 2,
  kBottomMiddle = 3,
  kBottomLeft = 4,
  kBottomRight = 5,
  kCenter = 6,
};

inline constexpr std::size_t kTransitionEffectCount = 32;
inline constexpr std::size_t kTextEffectCount = 7;
