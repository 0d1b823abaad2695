#pragma once

// BuildContext: everything the Create command and the installation work on, as values and
// services: the project, its option values (title, single file or install, ...), the output
// path when it is already known, and the services the build talks through. The window (or the
// command-line tool) owns each piece and outlives the command. The template and the work folder
// are the program folder's in the editor; the command-line tool may name another template and
// keeps its intermediate files in a private folder.

#include <string>

#include "builder/build_view.h"
#include "formats/progress_sink.h"
#include "model/option_values.h"
#include "model/screen_saver_project.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"
#include "platform/system/file_system.h"
#include "platform/system/key_value_store.h"
#include "platform/system/screen_saver_integration.h"
#include "platform/system/system_paths.h"

struct BuildContext {
  ScreenSaverProject& project;
  // The option values the build gathers into the project before it checks and writes them.
  const OptionValues& options;
  Prompts& prompts;
  const SystemPaths& paths;
  FrameClock& clock;
  ProgressSink& progress;
  BuildView& view;
  FileSystem& files;
  KeyValueStore& store;
  ScreenSaverIntegration& integration;
  // The scrambled player template.
  std::string templatePath;
  // Where the template copy and, in install mode, the built file are made; ends in '/'.
  std::string workFolder;
  // Where a single-file screen saver is written. Empty: the user chooses it in a save dialog.
  std::string outputPath = {};
};

// The template in the program folder, found in whatever case its name was installed with.
std::string programTemplatePath(const SystemPaths& paths);
