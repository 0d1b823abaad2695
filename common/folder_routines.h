#pragma once

// The folder routines of the installer and the uninstaller: making a folder path, removing a
// folder tree or one installed file, and the desktop's special folders. Removal never follows a
// symbolic link: a link is removed itself, and what it points to is left alone, so nothing
// outside the folder being removed is ever touched. Standard library and POSIX only.

#include <string>
#include <vector>

#include "platform/system/result.h"

class SystemPaths;

// CreateFolderPath: creates every missing folder of `path` from the outermost in. Returns the
// folders it made, outermost first, so that a failed installation can take them away again.
Result<std::vector<std::string>> CreateFolderPath(const std::string& path);

// What a removal found.
enum class Removal { Removed, Missing, Failed };

struct TreeRemoval {
  Removal outcome = Removal::Missing;
  // Entries that could not be removed, each with its reason.
  std::vector<std::string> failures;
};

// DeleteFolderTree: removes `folder` with everything below it, hidden and read-only entries
// included. A symbolic link inside is removed as a link; when `folder` itself is a link, only
// the link goes. Entries that cannot be removed are passed over and listed.
TreeRemoval DeleteFolderTree(const std::string& folder);

// Removes one file or symbolic link. A folder of that name is not removed (Failed, with the
// reason in `reason` when given).
Removal removeFile(const std::string& path, std::string* reason = nullptr);

// Removes `folder` when it is an empty folder (not a link); true when it was removed.
bool removeEmptyFolder(const std::string& folder);

// The entries of `folder` (names only, sorted); empty when it cannot be read.
std::vector<std::string> folderEntries(const std::string& folder);

// Special folder ids, as the installer asks for them.
inline constexpr int kDesktopFolderId = 0;
inline constexpr int kProgramsFolderId = 2;

// GetSpecialFolderDirectory: the desktop folder (id 0) or the programs-menu folder (id 2),
// without a trailing '/'; "" for any other id.
std::string GetSpecialFolderDirectory(const SystemPaths& paths, int id);

// `path` with a '/' appended when it does not end in one.
std::string withTrailingSlash(std::string path);
