#pragma once

// What the installer's two windows share while it runs: the services they use and the values
// held for the whole run.

#include <functional>
#include <string>

class FrameClock;
class Prompts;
class SystemPaths;

struct SetupServices {
  Prompts& prompts;
  // Pause(n) is FrameDelay(n): n units of 10 microseconds while events run.
  FrameClock& clock;
  const SystemPaths& paths;
  // Ends the program (the event loop), once both windows are gone.
  std::function<void()> endProgram;
};

struct SetupState {
  std::string SourceDir;  // the installer's folder, ending in '/'
  std::string TargetDir;  // the accepted target, ending in '/'
  bool InstallDone = false;
  bool unloading = false;
  bool browsing = false;
  bool introShown = false;
};

// The message box title of the installer's own questions.
inline constexpr const char* kSetupTitle = "setup";

// Asks whether to abort the installation; true for Yes.
bool confirmAbort(Prompts& prompts);

// The target folder the dialog proposes: a folder of the product's name in the user's home.
std::string defaultTargetFolder(const SystemPaths& paths);
