#pragma once

// EditorProject: the screen saver being edited together with the editor's own state while it
// is edited — loading a project, the wizard step shown, a bulk change of the effect lists, the
// check of media paths, the caption controls being refilled and the caption box's focus. The
// model holds only what the screen saver is; this state belongs to the editor, and nothing
// below the editor's logic sees it.

#include "model/screen_saver_project.h"

class EditorProject : public ScreenSaverProject {
 public:
  // An edit changed the screen saver: it is modified, unless the change is part of loading.
  void markModified() {
    if (!Loading) Modified = true;
  }

  bool Loading = false;
  int CurrentStep = 1;
  bool BulkSelecting = false;
  bool CheckingPaths = false;
  bool UpdatingCaptionControls = false;
  bool CaptionHasFocus = false;
};
