/*
 * Creates folder paths, removes folder trees and single files without following symbolic links,
 * and lists folder entries. DeleteFolderTree checks the path with lstat and hands anything that is
 * not a folder to removeFile as a single name. Otherwise it opens the folder and lets emptyFolder
 * walk it by descriptor, going deeper through openat so that each step is relative to a parent
 * that is already open. Failures are collected as "path: reason" lines instead of stopping the
 * walk, and a name that vanishes meanwhile (ENOENT) does not count as a failure.
 */
#include "common/folder_routines.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/system/system_paths.h"

namespace {

// A lone "/" is kept as it is; "a//" becomes "a".
std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string reasonOf(int error) {
  return std::strerror(error);
}

// Removes everything inside the open folder `fd` (which this call closes), never following a
// link: each entry is examined as it is, and a folder is opened with O_NOFOLLOW relative to its
// parent, so a link swapped in meanwhile is not entered either.
void emptyFolder(int fd, const std::string& shown, std::vector<std::string>& failures) {
  // On success fdopendir takes over fd, and the closedir at the end closes it; on failure fd is
  // closed here.
  DIR* listing = fdopendir(fd);
  if (listing == nullptr) {
    failures.push_back(shown + ": " + reasonOf(errno));
    close(fd);
    return;
  }
  // The whole listing first: removing entries while reading the folder may skip some.
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  for (const std::string& name : names) {
    struct stat info {};
    const std::string entryShown = shown + "/" + name;
    // A name that disappeared after the listing was read is skipped without a failure line.
    if (fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) failures.push_back(entryShown + ": " + reasonOf(errno));
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      const int child = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child < 0) {
        failures.push_back(entryShown + ": " + reasonOf(errno));
        continue;
      }
      // A read-only folder of the tree is made writable so that its entries can go.
      if ((info.st_mode & S_IRWXU) != S_IRWXU) fchmod(child, info.st_mode | S_IRWXU);
      // The recursive call closes the child descriptor; afterwards the now empty child folder is
      // removed relative to this parent.
      emptyFolder(child, entryShown, failures);
      if (unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        failures.push_back(entryShown + ": " + reasonOf(errno));
      }
      continue;
    }
    if (unlinkat(fd, name.c_str(), 0) != 0 && errno != ENOENT) {
      failures.push_back(entryShown + ": " + reasonOf(errno));
    }
  }
  closedir(listing);
}

}  // namespace

// An empty path becomes "/".
std::string withTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Makes each missing folder along the path, parent first, and returns those it made: for "/a/b"
// with /a present, "/a" is passed over and "/a/b" is created and returned. The search starts at
// index 1 so that the leading "/" is never tried as an empty name. When a step fails, the folders
// already made stay behind, and the failure names only the folder that could not be made.
Result<std::vector<std::string>> CreateFolderPath(const std::string& path) {
  const std::string full = withTrailingSlash(path);
  std::vector<std::string> created;
  for (std::size_t slash = full.find('/', 1); slash != std::string::npos;
       slash = full.find('/', slash + 1)) {
    const std::string folder = full.substr(0, slash);
    if (mkdir(folder.c_str(), 0755) == 0) {
      created.push_back(folder);
      continue;
    }
    // errno is saved before stat, which may overwrite it.
    const int error = errno;
    struct stat info {};
    // EEXIST from an existing folder is fine; if a non-folder has that name, it is reported as
    // being in the way.
    if (error == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    return Failure{
        "Cannot create the folder \"" + folder + "\": " +
        (error == EEXIST ? std::string("a file of that name is in the way") : reasonOf(error))};
  }
  return created;
}

TreeRemoval DeleteFolderTree(const std::string& folder) {
  TreeRemoval result;
  const std::string path = withoutTrailingSlash(folder);
  struct stat info {};
  // A folder that does not exist leaves nothing to do: the result has no failures and keeps its
  // default outcome.
  if (lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      result.outcome = Removal::Failed;
      result.failures.push_back(path + ": " + reasonOf(errno));
    }
    return result;
  }
  if (!S_ISDIR(info.st_mode)) {
    // A link (or a file) where the folder was expected: only the name itself goes.
    std::string reason;
    result.outcome = removeFile(path, &reason);
    if (result.outcome == Removal::Failed) result.failures.push_back(path + ": " + reason);
    return result;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    result.outcome = Removal::Failed;
    result.failures.push_back(path + ": " + reasonOf(errno));
    return result;
  }
  // The owner's read, write and search bits are added first, so the folder can be listed and its
  // entries removed.
  if ((info.st_mode & S_IRWXU) != S_IRWXU) fchmod(fd, info.st_mode | S_IRWXU);
  emptyFolder(fd, path, result.failures);
  // Any entry left behind by a failure above makes rmdir fail too, which adds one more line.
  if (rmdir(path.c_str()) != 0 && errno != ENOENT) {
    result.failures.push_back(path + ": " + reasonOf(errno));
  }
  // The outcome is Removed only when every step in the tree succeeded.
  result.outcome = result.failures.empty() ? Removal::Removed : Removal::Failed;
  return result;
}

// Missing when the name is absent, before or during the unlink; a folder is refused. The reason is
// written only on failure and only when the pointer is non-null.
Removal removeFile(const std::string& path, std::string* reason) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Removal::Missing;
    if (reason != nullptr) *reason = reasonOf(errno);
    return Removal::Failed;
  }
  if (S_ISDIR(info.st_mode)) {
    if (reason != nullptr) *reason = "it is a folder";
    return Removal::Failed;
  }
  if (unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return Removal::Missing;
    if (reason != nullptr) *reason = reasonOf(errno);
    return Removal::Failed;
  }
  return Removal::Removed;
}

// Only a real folder, not a link to one, is removed, and rmdir succeeds only when the folder is
// empty.
bool removeEmptyFolder(const std::string& folder) {
  const std::string path = withoutTrailingSlash(folder);
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return rmdir(path.c_str()) == 0;
}

// Names come back in sorted byte order, without "." and ".."; the list is empty when the folder
// cannot be opened.
std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

// Only the desktop and programs-menu ids map to a folder, returned without a trailing slash; any
// other id gives an empty string.
std::string GetSpecialFolderDirectory(const SystemPaths& paths, int id) {
  switch (id) {
    case kDesktopFolderId:
      return withoutTrailingSlash(paths.desktopFolder());
    case kProgramsFolderId:
      return withoutTrailingSlash(paths.programsMenuFolder());
    default:
      return {};
  }
}
