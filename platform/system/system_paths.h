#pragma once

// SystemPaths: every folder the product reads or writes outside its own files, worked out once
// from the environment and then passed by value to whoever needs a location. It only names
// folders (each ending in '/'); it never creates them, except through ensureFolder().
// When $NIMBOSS_ROOT is set, every location except the program folder lies below it, so tests
// and portable use never touch the real home.

#include <map>
#include <string>

#include "platform/system/result.h"

// The part of the process environment that locations are derived from. fromEnvironment()
// fills it from the running process; tests build one by hand.
struct Environment {
  std::map<std::string, std::string> variables;
  // Full path of the running executable (what /proc/self/exe names).
  std::string executablePath;
};

class SystemPaths {
 public:
  // Reads the process environment and /proc/self/exe once.
  static SystemPaths fromEnvironment();
  // Derives every location from `environment` alone, apart from reading the desktop entry of
  // "user-dirs.dirs" in the configuration folder when the environment does not name one.
  static SystemPaths fromEnvironment(const Environment& environment);

  // A copy whose program folder is `folder` (a trailing '/' is added when missing).
  SystemPaths withProgramFolder(std::string folder) const;

  // The folder of the running executable, or the absolute folder $NIMBOSS_PROGRAM_FOLDER names:
  // where the product keeps its own files.
  const std::string& programFolder() const { return programFolder_; }
  const std::string& homeFolder() const { return homeFolder_; }
  const std::string& configFolder() const { return configFolder_; }
  const std::string& dataFolder() const { return dataFolder_; }
  // Where the product's key/value store lives.
  const std::string& storeFolder() const { return storeFolder_; }
  // The per-user folder that installed screen savers are copied into.
  const std::string& systemFolder() const { return systemFolder_; }
  const std::string& temporaryFolder() const { return temporaryFolder_; }
  // The user's runtime folder ($XDG_RUNTIME_DIR, else the temporary folder): for locks.
  const std::string& runtimeFolder() const { return runtimeFolder_; }
  const std::string& desktopFolder() const { return desktopFolder_; }
  // Where launcher files for the desktop's programs menu go.
  const std::string& programsMenuFolder() const { return programsMenuFolder_; }

 private:
  SystemPaths() = default;

  std::string programFolder_;
  std::string homeFolder_;
  std::string configFolder_;
  std::string dataFolder_;
  std::string storeFolder_;
  std::string systemFolder_;
  std::string temporaryFolder_;
  std::string runtimeFolder_;
  std::string desktopFolder_;
  std::string programsMenuFolder_;
};

// The full path of the running executable (what /proc/self/exe names); "" when unknown.
std::string runningExecutable();

// Creates `folder` and any missing parents. Succeeds when it already exists as a folder.
Status ensureFolder(const std::string& folder);
