#pragma once

// MaskPanel: which of the eight mask tiles is selected, and where its yellow selection frame
// goes. Selecting a tile sets the current mask; the window draws the tiles and the frame and
// redraws the preview when told to.

#include <array>
#include <cstdint>

#include "editor/logic/editor_project.h"

struct FrameLine {
  int x1, y1, x2, y2;  // twips of the mask panel
};

class MaskPanel {
 public:
  static constexpr int kTileCount = 8;

  int selected() const { return selected_; }

  // A click on tile n (0..7): selects it and sets CurrentMask. Returns true when the window
  // must recompose the preview of the one selected image: when exactly one image is selected
  // and the click did not come from loading an image's settings. A click by the user marks the
  // project modified (unless a project is loading); loading an image's settings does not.
  bool select(int n, EditorProject& project, int selectedImageCount);

  // The "Apply Mask to All Images" box was clicked; `on` is its new state.
  static void setApplyMaskToAll(EditorProject& project, bool on);

  // The four lines that frame a tile with the given place and size, in twips.
  static std::array<FrameLine, 4> frameLines(int left, int top, int width, int height);

 private:
  int selected_ = 0;
};
