#pragma once

// The removal itself, without windows: the launchers, the product's files in the program
// folder, the skins, the editor's settings file and the uninstall entry. The window and the
// unattended mode drive it. It removes only in a folder the uninstall entry names as this
// installation, never follows a symbolic link out of what it removes, and leaves a user's own
// files in the program folder where they are, saying so. Its own file is left for the clean-up
// program.

#include <string>
#include <vector>

class SystemPaths;

// What the removal found, step by step, for the status lines and the unattended output.
struct UninstallReport {
  enum class Kind {
    Removed,      // the installation was removed (possibly with some parts missing)
    NothingToDo,  // no installation is recorded and none of its files is in the folder
    NotRecorded,  // the folder holds the product's files but no entry names it: left alone
  };
  Kind kind = Kind::Removed;
  std::vector<std::string> removed;   // what went, relative names or launcher paths
  std::vector<std::string> missing;   // what was expected but not there
  std::vector<std::string> failures;  // what could not be removed, with the reason
  // Entries of the program folder that were not installed and stay (the uninstaller's own file
  // and the folder go afterwards through the clean-up program when nothing stays).
  std::vector<std::string> kept;
  // One paragraph for the user.
  std::string summary;
};

// The steps between which the window shows its status lines.
class UninstallSteps {
 public:
  UninstallSteps(const SystemPaths& paths, std::string programFolder);

  // Whether an installation in this folder is recorded, or nothing at all is there; the report
  // says which when removal must not go on.
  bool mayRemove(UninstallReport& report) const;
  // The desktop launcher and the programs-menu folder.
  void removeLaunchers(UninstallReport& report) const;
  // The product's files and the skins.
  void removeFiles(UninstallReport& report) const;
  // The uninstall entry, then the summary of the whole removal.
  void removeEntry(UninstallReport& report) const;

  const std::string& programFolder() const { return programFolder_; }

 private:
  const SystemPaths& paths_;
  std::string programFolder_;
};

// Every step in order.
UninstallReport Uninstall(const SystemPaths& paths, const std::string& programFolder);
