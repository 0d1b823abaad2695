#pragma once

// The two ways the last page creates a screen saver, as plain logic over the project model:
// installed here as the current screen saver ("Install it as current ... screen saver"), or as
// a single file for other computers ("Create a single screen-saver file ..."). Exactly one of the
// two boxes is checked; clicking one sets the other to the opposite.

#include "editor/logic/editor_project.h"

// The two boxes' states after a click.
struct CreateWays {
  bool install = false;
  bool singleFile = true;
};

// The install box was clicked; `on` is its new state.
CreateWays chooseInstallMode(EditorProject& project, bool on);
// The single-file box was clicked; `on` is its new state.
CreateWays chooseSingleFile(EditorProject& project, bool on);
