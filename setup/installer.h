#pragma once

// The installation itself, without windows: checking the target path, copying the payload into
// the target folder with progress, the launchers and the uninstall entry. The presentation
// window and the dialog drive it, and so does the unattended mode. It copies nothing from a
// payload that does not match the payload's own list, and never replaces a file it did not
// install (the editor's settings file included). It never leaves half an installation: the payload
// is copied beside its final names first and moved into place only when every file arrived, and on
// any failure whatever this run made is taken away again; the uninstall entry and then the install
// manifest, the list the uninstaller removes by, are written last. It asks nothing itself: the
// caller settles the questions.

#include <optional>
#include <string>
#include <vector>

#include "common/install_manifest.h"

#include "platform/system/result.h"

class SystemPaths;

// What the installer reports while it works.
class InstallObserver {
 public:
  virtual ~InstallObserver();
  // SetProgress: the bar at `percent` (0 to 100).
  virtual void setProgress(float percent) = 0;
  // One line saying what is being done.
  virtual void report(const std::string& line) = 0;
  // Lets waiting window events run.
  virtual void letEventsRun() = 0;
  // Whether the user has abandoned the installation meanwhile: it then stops and undoes what
  // it did.
  virtual bool abandoned() const { return false; }
};

struct InstallChoices {
  std::string sourceDir;  // the installer's folder, with its payload
  std::string targetDir;  // the accepted target folder
  bool desktopShortcut = true;
  bool menuShortcuts = true;
};

// The result of the path check of the dialog's Next.
enum class TargetPathCheck { Accepted, SameAsSource, Wrong };

// `text` with a '/' appended when it does not end in one.
std::string targetPathOf(const std::string& text);

// Checks the target path `path` (as targetPathOf gives it) against the installer's own folder
// `sourceDir`: the same folder, spelled exactly so, is refused; so is a path that is not
// absolute, names the root alone, holds "//", a backslash or one of * ? < > |, or whose first
// folder does not exist.
TargetPathCheck checkTargetPath(const std::string& path, const std::string& sourceDir);

// The messages of the path check.
inline constexpr const char* kSameAsSourceMessage =
    "Target path mustn't be the same with source path,\nplease select another target path.";
inline constexpr const char* kWrongPathMessage = "Wrong path, please select a correct path.";

// The payload files missing or unreadable in `sourceDir`, by their names there.
std::vector<std::string> missingPayload(const std::string& sourceDir);

// The payload's own list, once every payload file in `sourceDir` is there and matches it in size
// and digest; else a message naming each missing, short or changed file.
Result<InstallManifest> checkedPayload(const std::string& sourceDir);

// The manifest of the installation in `targetDir`, when it holds one that describes it.
std::optional<InstallManifest> installedManifest(const std::string& targetDir);

// The folder (resolved) when `targetDir` holds an installation that installing would replace;
// "" when it does not.
std::string existingInstallation(const std::string& targetDir);

// What `targetDir` holds when it is not an installation: the names a new installation would
// sit beside. Empty for a missing or empty folder, and for an installation.
std::vector<std::string> otherFilesIn(const std::string& targetDir);

struct InstallOutcome {
  Status status;
  // Things left out that do not undo the installation (a launcher that could not be made).
  std::vector<std::string> warnings;
};

inline constexpr const char* kAbandonedMessage = "The installation was abandoned.";

// Installs from `choices.sourceDir` into `choices.targetDir`.
InstallOutcome Install(const SystemPaths& paths, const InstallChoices& choices,
                       InstallObserver& observer);
