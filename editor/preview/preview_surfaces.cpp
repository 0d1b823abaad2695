#include "editor/preview/preview_surfaces.h"

PreviewSurfaces::PreviewSurfaces(int width, int height)
    : PicDst("PicDst", width, height),
      PicSource("PicSource", width, height),
      P4("P4", width, height - 2),
      PicTmp("PicTmp", 72, 70),
      PicContainer(width, height) {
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
