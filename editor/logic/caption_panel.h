#pragma once

// The handlers of the caption panel's controls as plain logic over the project model: the
// caption box, the caption location list, the "Apply Caption to All Images" box, and the
// refresh that redraws the preview while the caption box has the focus. Each says whether the
// preview must be redrawn; the window redraws it.

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/logic/editor_project.h"

// The caption box's text changed to `text`. Changes the window makes itself while it shows an
// image's values are ignored. Returns whether the preview must be redrawn: only when the text
// differs from the caption last drawn.
bool editCaption(EditorProject& project, std::string text, std::string_view lastDrawnCaption);

// A caption location was chosen in the list. Returns whether the preview must be redrawn.
bool chooseCaptionPosition(EditorProject& project, std::int32_t position);

// The "Apply Caption to All Images" box was clicked; `on` is its new state.
void setApplyCaptionToAll(EditorProject& project, bool on);

// The caption's refresh, ticking with the window's 200 ms timer: while the caption box has the
// focus, every eighth tick redraws the preview when the caption differs from the one drawn.
class CaptionRefresh {
 public:
  static constexpr int kTicksPerRefresh = 8;

  // Returns whether the preview must be redrawn now.
  bool tick(const EditorProject& project, std::string_view lastDrawnCaption);

 private:
  int ticks_ = 0;
};
