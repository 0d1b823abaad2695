#pragma once

// The clean-up program's hand-over. The uninstaller carries the clean-up program inside its own
// file; at its end it writes it out into a folder of its own under the temporary folder and
// starts it with its own path, then ends. The clean-up program waits for it to end, removes its
// file and the folder when that is then empty, and removes itself.

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/system/result.h"

// The clean-up program's bytes, as the build embedded them.
extern const unsigned char kCleanerImage[];
extern const std::size_t kCleanerImageSize;

// ExtractCleaner: writes the clean-up program into a new private folder under
// `temporaryFolder` (made when missing) and returns its path. A folder of its own keeps another
// user of a shared temporary folder from planting a program under the name it is started by.
Result<std::string> ExtractCleaner(const std::string& temporaryFolder);

// Starts the clean-up program `cleaner` for the uninstaller `ownPath`, which is process
// `ownProcess`, without waiting for it.
Status startCleaner(const std::string& cleaner, const std::string& ownPath, pid_t ownProcess);

// Both, as the uninstaller does at its end.
Status handOverToCleaner(const std::string& temporaryFolder);
