#pragma once

// What the build benchmark and its peak-memory program share: a headless Create of a screen
// saver from a list of pictures, exactly as the editor's Create command runs it (scripted
// answers for the save dialog and the size report, a clock that never waits).

#include <cstdint>
#include <string>
#include <vector>

#include "builder/build_screen_saver.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/system/local_file_system.h"

class NoWaitBuildClock : public FrameClock {
 public:
  void FrameDelay(std::int32_t) override {}
  void letPendingEventsRun() override {}
};

// Builds a screen saver of `pictures` as `output` with the scrambled template `templatePath`,
// keeping the template copy in `workFolder` (ending in '/'). True when it was created.
inline bool buildScreenSaverOf(const std::vector<std::string>& pictures, const std::string& output,
                               const std::string& templatePath, const std::string& workFolder) {
  ScreenSaverProject project;
  OptionValues options;
  project.ApplyOptions(options);
  for (const std::string& picture : pictures) project.addImage(picture);
  ScriptedPrompts prompts;
  prompts.queueFiles({output});
  prompts.queueAnswer(Answer::Ok);
  const SystemPaths paths = SystemPaths::fromEnvironment();
  NoWaitBuildClock clock;
  SilentProgress progress;
  BuildView view;
  LocalFileSystem files;
  KeyValueStore store = KeyValueStore::of(paths);
  ScreenSaverIntegration integration(paths, store,
                                     ScreenSaverIntegration::XScreensaver::NotInstalled);
  BuildContext context{project, options, prompts, paths,       clock,        progress,
                       view,    files,   store,   integration, templatePath, workFolder};
  return buildScreenSaver(context) == BuildResult::Created;
}
