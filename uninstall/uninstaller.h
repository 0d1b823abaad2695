#pragma once

// The removal itself, without windows, driven by the install manifest the installer left in
// the installation folder: the launchers and menu folder it made, the files it installed, the
// folders it created, and the uninstall entry that names this installation. A file is removed
// only when it is still the installed one (same kind, size and SHA-256 digest, its name matched
// exactly); a folder only when the installer created it and it is empty afterwards. It never
// follows a symbolic link and never steps onto another file system, and follows no manifest
// entry naming what setup never makes (an edited manifest). Without a manifest of its
// own folder it removes nothing at all: neither the uninstall entry, an environment variable
// nor a copy of the uninstaller elsewhere can point it at other files. Everything it leaves is
// named with the reason. Its own file and the emptied folder are left for the clean-up program.

#include <optional>
#include <string>
#include <vector>

#include "common/install_manifest.h"

class SystemPaths;

// What the removal found, step by step, for the status lines and the unattended output.
struct UninstallReport {
  enum class Kind {
    Removed,      // the installation was removed (possibly with some parts kept or missing)
    NothingToDo,  // no installation is recorded and none of its files is in the folder
    NotRecorded,  // no manifest of this folder's installation: nothing was removed
  };
  Kind kind = Kind::Removed;
  std::vector<std::string> removed;   // what went, relative names or absolute paths
  std::vector<std::string> missing;   // what was listed but not there
  std::vector<std::string> failures;  // what could not be removed, with the reason
  // What stays because it was not installed or is no longer the installed file, with why.
  std::vector<std::string> kept;
  // Whether the uninstaller's own file is the installed one, for the clean-up program to remove,
  // and whether the folder, created by the installer, may go once it is empty.
  bool removeOwnFile = false;
  bool removeFolder = false;
  // One paragraph for the user.
  std::string summary;
};

// The steps between which the window shows its status lines.
class UninstallSteps {
 public:
  // `programFolder`: the folder of the uninstaller's own file.
  UninstallSteps(const SystemPaths& paths, const std::string& programFolder);

  // Whether this folder holds an installation's manifest; the report says why not when removal
  // must not go on.
  bool mayRemove(UninstallReport& report) const;
  // The launchers and the folders made outside the installation.
  void removeLaunchers(UninstallReport& report) const;
  // The installed files, the folders the installer created, and the manifest.
  void removeFiles(UninstallReport& report) const;
  // The uninstall entry naming this installation, then the summary of the whole removal.
  void removeEntry(UninstallReport& report) const;

  // The folder, resolved, ending in '/'.
  const std::string& programFolder() const { return programFolder_; }

 private:
  // Whether `entry` is one setup makes; else it is kept and named.
  bool listedBySetup(const ManifestEntry& entry, UninstallReport& report) const;

  const SystemPaths& paths_;
  std::string programFolder_;
  // The desktop and menu folders, resolved: where setup's launchers lie.
  std::vector<std::string> launcherFolders_;
  std::optional<InstallManifest> manifest_;
  // Why there is no usable manifest.
  std::string manifestProblem_;
};

// Every step in order.
UninstallReport Uninstall(const SystemPaths& paths, const std::string& programFolder);
