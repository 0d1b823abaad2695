#include "editor/logic/caption_panel.h"

#include <utility>

bool txtTitleChange(DevoviVuvivProject& project, std::string text,
                    std::string_view lastDrawnCaption) {
  if (project.UpdatingCaptionControls) return false;
  project.CurrentCaptionText = std::move(text);
  project.markModified();
  return project.CurrentCaptionText != lastDrawnCaption;
}

bool comboPosClick(DevoviVuvivProject& project, std::int32_t position) {
  if (project.UpdatingCaptionControls) return false;
  project.CurrentCaptionPosition = position;
  project.markModified();
  return true;
}

void chkCaptionClick(DevoviVuvivProject& project, bool on) {
  project.ApplyCaptionToAll = on;
  project.markModified();
}

bool CaptionRefresh::tick(const DevoviVuvivProject& project, std::string_view lastDrawnCaption) {
  if (!project.CaptionHasFocus) return false;
  if (++ticks_ < kTicksPerRefresh) return false;
  ticks_ = 0;
  return project.CurrentCaptionText != lastDrawnCaption;
}
