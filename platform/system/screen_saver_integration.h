#pragma once

// ScreenSaverIntegration: how an installed screen saver becomes the current one on this
// desktop. It records the choice in the key store, as the display settings of the system the
// product comes from do, and where xscreensaver is in use (a ~/.xscreensaver exists, or the
// program is installed) it adds or updates that screen saver's entry in xscreensaver's list
// and selects it, leaving every other entry alone. It starts no program and runs nothing
// through a shell; it only edits settings.

#include <string>

#include "platform/system/key_value_store.h"
#include "platform/system/result.h"
#include "platform/system/system_paths.h"

// Where the current screen saver is recorded in the key store.
inline constexpr const char* kCurrentScreenSaverKey = "Control Panel\\Desktop";
inline constexpr const char* kCurrentScreenSaverValue = "SCRNSAVE.EXE";

class ScreenSaverIntegration {
 public:
  enum class XScreensaver { NotInstalled, Installed };

  ScreenSaverIntegration(const SystemPaths& paths, KeyValueStore& store, XScreensaver installed);
  // Whether an "xscreensaver" program is on $PATH.
  static XScreensaver detectXScreensaver();

  // The system the product comes from had a display-settings window that held an installed
  // screen saver open; it had to be closed before the file could be replaced. No such window
  // exists here, so the search finds none and closes nothing. Returns the number closed: 0.
  int closeDisplayProperties() const { return 0; }

  // Makes the executable file `saver` the current screen saver; `name` labels it in lists.
  Status makeCurrent(const std::string& saver, const std::string& name);
  // Undoes makeCurrent for `saver`: its xscreensaver entry goes, and the store no longer
  // names it as current. Other screen savers stay as they are.
  Status forget(const std::string& saver);

  // The xscreensaver command that runs `saver`: the path quoted for the shell that
  // xscreensaver starts programs with, so no character of a name can run anything else.
  static std::string xscreensaverCommand(const std::string& saver);
  std::string xscreensaverFile() const { return paths_.homeFolder() + ".xscreensaver"; }

 private:
  SystemPaths paths_;
  KeyValueStore& store_;
  XScreensaver installed_;
};
