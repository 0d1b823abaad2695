/*
 * Builds the four preview surfaces in the window colour and stacks them in the container. The
 * composition surface is made hidden and two rows shorter, and the scratch surface is parked far
 * below view.
 */
#include "engine/effect_surfaces.h"

EffectSurfaces::EffectSurfaces(int width, int height)
    : EffectSurfaces(width, height, RasterScale{}) {}

EffectSurfaces::EffectSurfaces(int width, int height, RasterScale scale)
    : shownSurface("shownSurface", width, height, kWindowColour, scale),
      incomingSurface("incomingSurface", width, height, kWindowColour, scale),
      compositionSurface("compositionSurface", width, height - 2, kWindowColour, scale),
      scratchSurface("scratchSurface", 72, 70, kWindowColour, scale),
      container(width, height, kWindowColour, scale) {
  shownSurface.setFont({"Tahoma", 9, true});
  incomingSurface.setFont({"Tahoma", 10.5, true});
  scratchSurface.setFont({"Tahoma", 10.5, true});
  compositionSurface.setVisible(false);
  scratchSurface.moveTo(0, kScratchParkedTop);
  // Bottom to top: the scratch, the composition surface, the next picture, the preview.
  container.add(scratchSurface);
  container.add(compositionSurface);
  container.add(incomingSurface);
  container.add(shownSurface);
}
