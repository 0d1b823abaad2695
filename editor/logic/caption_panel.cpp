/*
 * Handles the caption panel. Edits made while UpdatingCaptionControls is set are ignored. Each
 * accepted edit marks which caption value changed and marks the project modified.
 */
#include "editor/logic/caption_panel.h"

#include <utility>

bool editCaption(EditorProject& project, std::string text, std::string_view lastDrawnCaption) {
  if (project.UpdatingCaptionControls) return false;
  project.CurrentCaptionText = std::move(text);
  project.CurrentEdits.caption = true;
  project.markModified();
  // True only when the new text differs from the caption last drawn.
  return project.CurrentCaptionText != lastDrawnCaption;
}

bool chooseCaptionPosition(EditorProject& project, std::int32_t position) {
  if (project.UpdatingCaptionControls) return false;
  project.CurrentCaptionPosition = position;
  project.CurrentEdits.position = true;
  project.markModified();
  return true;
}

void setApplyCaptionToAll(EditorProject& project, bool on) {
  project.ApplyCaptionToAll = on;
  project.markModified();
}

bool CaptionRefresh::tick(const EditorProject& project, std::string_view lastDrawnCaption) {
  if (!project.CaptionHasFocus) return false;
  // The eighth tick with the focus resets the count and compares; ticks without the focus neither
  // count nor reset.
  if (++ticks_ < kTicksPerRefresh) return false;
  ticks_ = 0;
  return project.CurrentCaptionText != lastDrawnCaption;
}
