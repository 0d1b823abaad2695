#pragma once

// BuildContext: everything the Create command and the installation work on. The window (or the
// command-line tool) owns each piece and outlives the command. The template and the work folder
// are the program folder's in the editor; the command-line tool may name another template and
// keeps its intermediate files in a private folder.

#include <string>

#include "builder/build_view.h"
#include "formats/progress_sink.h"
#include "model/screen_saver_project.h"
#include "model/option_values.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"
#include "platform/system/file_system.h"
#include "platform/system/key_value_store.h"
#include "platform/system/screen_saver_integration.h"
#include "platform/system/system_paths.h"

struct BuildContext {
  DevoviVuvivProject& project;
  OptionControls& controls;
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
};

// The template in the program folder, found in whatever case its name was installed with.
std::string programTemplatePath(const SystemPaths& paths);
