/*
 * Keeps the selected mask tile and computes the lines of its frame. A selection clamps the tile
 * number and marks the project only for clicks made outside a caption-control refill.
 */
#include "editor/logic/mask_panel.h"

#include <algorithm>

void MaskPanel::setApplyMaskToAll(EditorProject& project, bool on) {
  project.ApplyMaskToAll = on;
  project.markModified();
}

bool MaskPanel::select(int n, EditorProject& project, int selectedImageCount) {
  // A tile out of range is clamped: -3 selects tile 0, 12 selects tile 7.
  selected_ = std::clamp(n, 0, kTileCount - 1);
  project.CurrentMask = selected_;
  if (project.UpdatingCaptionControls) return false;
  project.CurrentEdits.mask = true;
  project.markModified();
  return selectedImageCount == 1;
}

std::array<FrameLine, 4> MaskPanel::frameLines(int left, int top, int width, int height) {
  return {{
      {left - 30, top - 20, left - 30, top + height},
      {left + width, top - 20, left + width, top + height},
      {left - 40, top - 20, left + width, top - 20},
      {left - 30, top + height, left + width, top + height},
  }};
}
