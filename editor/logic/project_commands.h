#pragma once

// The project commands of the editor: Save Project, Open Project, and the check of the media
// and background paths after a project was opened. They talk to the user only through
// Prompts, let events run only through the FrameClock, find the project folder through
// SystemPaths and tell the window what changed through ProjectView; they draw nothing and open
// no window themselves.

#include <cstdint>
#include <string>

#include "editor/logic/editor_project.h"
#include "editor/logic/project_view.h"
#include "model/option_values.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"
#include "platform/system/file_system.h"
#include "platform/system/system_paths.h"

// Everything a project command works on; the window owns each piece and outlives the command.
struct ProjectContext {
  EditorProject& project;
  OptionValues& options;
  Prompts& prompts;
  const SystemPaths& paths;
  FrameClock& clock;
  ProjectView& view;
  FileSystem& files;
};

enum class CommandResult {
  Done,
  Cancelled,     // the user cancelled a dialog or answered No
  Refused,       // a check stopped the command before anything was written
  Failed,        // a file could not be read or written; the user was told
  SavedInstead,  // Open: the user chose to save the modified project first
};

CommandResult SaveProject(ProjectContext& context);
CommandResult OpenProject(ProjectContext& context);
// Removes the media entries whose files are gone and a background picture that is gone,
// telling the user about each. The remaining images keep the settings read from the file.
void CheckFilePath(ProjectContext& context);

// Makes list entry `position` the current, single selection the way a click on it does after
// a project was loaded: an image's stored caption, position and mask become the current
// editor values; a music entry only hides the panels.
void selectMediaEntry(ProjectContext& context, std::size_t position);
