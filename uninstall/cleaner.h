#pragma once

// The clean-up program's hand-over. The uninstaller carries the clean-up program inside its own
// file; at its end it writes it out into a folder of its own under the temporary folder and
// starts it with its own path, then ends. The clean-up program waits for it to end, removes its
// file and, when the installer created it, the folder when that is then empty, and removes
// itself. When the clean-up program cannot be written or started (a temporary folder mounted
// without the right to run programs, say), the uninstaller removes its own file itself, which
// this system allows while it runs, and says what is left.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/system/result.h"

// The clean-up program's bytes, as the build embedded them.
extern const unsigned char kCleanerImage[];
extern const std::size_t kCleanerImageSize;

// ExtractCleaner: writes the clean-up program into a new private folder under
// `temporaryFolder` (made when missing) and returns its path. A folder of its own keeps another
// user of a shared temporary folder from planting a program under the name it is started by.
Result<std::string> ExtractCleaner(const std::string& temporaryFolder);

// Whether the uninstaller's folder goes too once it is empty: only when the installer made it.
enum class FolderAfterwards { Remove, Keep };

// Starts the clean-up program `cleaner` for the uninstaller `ownPath`, which is process
// `ownProcess`, without waiting for it.
Status startCleaner(const std::string& cleaner, const std::string& ownPath, pid_t ownProcess,
                    FolderAfterwards folder);

// Both, as the uninstaller does at its end, for its own file `ownPath`.
Status handOverToCleaner(const std::string& temporaryFolder, const std::string& ownPath,
                         FolderAfterwards folder);

// Removes the uninstaller's own file `ownPath` (a file named as the uninstaller, never through
// a link) and then its folder when it is empty and `folder` allows, in this process. Returns
// what is left, each with the reason; empty when everything went.
std::vector<std::string> removeOwnFilesInProcess(const std::string& ownPath,
                                                 FolderAfterwards folder);

// What the uninstaller's last step did: `told` is "" when the clean-up program took over, else
// one paragraph saying why it could not and what is left; `everythingRemoved` when nothing is.
struct CleanUpOutcome {
  std::string told;
  bool everythingRemoved = true;
};

// The uninstaller's last step: the hand-over, or the removal in this process when the clean-up
// program cannot start.
CleanUpOutcome finishRemoval(const std::string& temporaryFolder, const std::string& ownPath,
                             FolderAfterwards folder);
