#include "engine/effect_surfaces.h"

PreviewSurfaces::PreviewSurfaces(int width, int height)
    : PreviewSurfaces(width, height, RasterScale{}) {}

PreviewSurfaces::PreviewSurfaces(int width, int height, RasterScale scale)
    : PicDst("PicDst", width, height, kWindowColour, scale),
      PicSource("PicSource", width, height, kWindowColour, scale),
      P4("P4", width, height - 2, kWindowColour, scale),
      PicTmp("PicTmp", 72, 70, kWindowColour, scale),
      PicContainer(width, height, kWindowColour, scale) {
  PicDst.setFont({"Tahoma", 9, true});
  PicSource.setFont({"Tahoma", 10.5, true});
  PicTmp.setFont({"Tahoma", 10.5, true});
  P4.setVisible(false);
  PicTmp.moveTo(0, kScratchParkedTop);
  // Bottom to top: the scratch, the composition surface, the next picture, the preview.
  PicContainer.add(PicTmp);
  PicContainer.add(P4);
  PicContainer.add(PicSource);
  PicContainer.add(PicDst);
}
