#pragma once

// Preview composition: paints one picture with its caption and mask on the screen saver's
// background into a preview surface (DisplayPic), from the plain values of a PreviewScene. It
// reads no editor state and shows no dialog; a step that fails is skipped and composition goes
// on. Deciding what a scene holds (which image, which stored settings) is the caller's work.

#include "engine/effect_surfaces.h"
#include "engine/scene.h"
#include "platform/clock/frame_clock.h"
#include "platform/raster/colour.h"
#include "platform/raster/pixel_image.h"

// The shrink factor that fits a w x h picture into a bw x bh box without enlarging it, as a
// 32-bit float; 1 when the picture is smaller than the box in the limiting dimension.
float FitScale(int w, int h, int bw, int bh);

// Fills `image` with the background gradient: 64 horizontal bands from `from` at the top to
// `to` at the bottom, at whatever size the image has (the preview's or a screen's).
void paintGradient(PixelImage& image, Colour from, Colour to);

// Mixes two colours: weight 0 gives `a`, 255 gives `b`.
Colour BlendColor(Colour a, Colour b, int weight);

// The rectangle and alignment of a caption position; `fontSize` is taken as pixels.
struct CaptionPlacement {
  int left, top, right, bottom;
  enum class Align { Left, Centre, Right } align;
};
CaptionPlacement captionPlacement(int position, int fontSize, int width, int height);

// Composes `scene` on the composition surface compositionSurface (using incomingSurface for the
// unmasked picture) and copies the result into `target` (shownSurface or incomingSurface), which is
// then repainted.
void DisplayPic(const PreviewScene& scene, EffectSurfaces& surfaces, Surface& target,
                FrameClock& clock);
