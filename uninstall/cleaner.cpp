/*
 * Writes the clean-up program embedded in the uninstaller into a new private folder, starts it
 * detached, and falls back to deleting the uninstaller's own file in this process when that fails.
 * finishRemoval is the entry point: it calls handOverToCleaner, which runs ExtractCleaner and then
 * startCleaner. Only when that hand-over fails does it call removeOwnFilesInProcess, and it turns
 * the returned leftovers into one paragraph for the user.
 */
#include "uninstall/cleaner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/folder_routines.h"
#include "common/product.h"
#include "platform/system/process_start.h"
#include "platform/system/system_paths.h"

namespace {

constexpr const char* kKeepFolderArgument = "--keep-folder";

}  // namespace

Result<std::string> ExtractCleaner(const std::string& temporaryFolder) {
  Result<std::vector<std::string>> made = CreateFolderPath(temporaryFolder);
  if (!made) return Failure{made.message()};
  // mkdtemp replaces the trailing six X's in place, so the string must end in them and its buffer
  // must be writable.
  std::string folder = withTrailingSlash(temporaryFolder) + "nimboss-cleanup.XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    return Failure{"Cannot make a folder in \"" + temporaryFolder + "\": " + std::strerror(errno)};
  }
  const std::string path = folder + "/" + kCleanerFile;
  // O_EXCL and O_NOFOLLOW make the open fail rather than reuse an existing file or follow a link
  // at that name; mode 0700 lets only the owner run it.
  const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
  if (out < 0) return Failure{"Cannot write \"" + path + "\": " + std::strerror(errno)};
  std::size_t done = 0;
  int error = 0;
  // write may put fewer bytes than asked, so the loop resumes at `done`; an interrupted call is
  // retried instead of treated as an error.
  while (done < kCleanerImageSize) {
    const ssize_t put = write(out, kCleanerImage + done, kCleanerImageSize - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  // A close error is kept only when no write error came first, so the first cause is the one
  // reported.
  if (close(out) != 0 && error == 0) error = errno;
  if (error != 0) {
    // The partial file and its folder are removed so that a failed extraction leaves nothing
    // behind.
    unlink(path.c_str());
    rmdir(folder.c_str());
    return Failure{"Cannot write \"" + path + "\": " + std::strerror(error)};
  }
  return path;
}

Status startCleaner(const std::string& cleaner, const std::string& ownPath, pid_t ownProcess,
                    FolderAfterwards folder) {
  // Argument order is the cleaner's path, "--wait", this process id, the uninstaller's path, and
  // "--keep-folder" last when asked.
  std::vector<std::string> arguments = {cleaner, "--wait", std::to_string(ownProcess), ownPath};
  if (folder == FolderAfterwards::Keep) arguments.push_back(kKeepFolderArgument);
  const Result<pid_t> started = startDetached(arguments);
  return started.status();
}

Status handOverToCleaner(const std::string& temporaryFolder, const std::string& ownPath,
                         FolderAfterwards folder) {
  const Result<std::string> cleaner = ExtractCleaner(temporaryFolder);
  if (!cleaner) return cleaner.status();
  Status started = startCleaner(*cleaner, ownPath, getpid(), folder);
  if (!started) {
    // The written copy is of no use now.
    unlink(cleaner->c_str());
    // The folder is everything before the last '/', which is the mkdtemp folder, since the path
    // was built as folder + "/" + name.
    rmdir(cleaner->substr(0, cleaner->rfind('/')).c_str());
  }
  return started;
}

std::vector<std::string> removeOwnFilesInProcess(const std::string& ownPath,
                                                 FolderAfterwards folder) {
  std::vector<std::string> left;
  const std::size_t slash = ownPath.rfind('/');
  // Only a path whose last part is the uninstaller's file name is touched; anything else returns
  // that single reason without deleting.
  if (slash == std::string::npos || ownPath.substr(slash + 1) != kUninstallerFile) {
    return {ownPath + ": not the uninstaller's file"};
  }
  struct stat info {};
  // lstat does not follow links, so a link at this path is reported as "not a file". When lstat
  // fails, as for a file already gone, nothing is added.
  if (lstat(ownPath.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      left.push_back(ownPath + ": not a file");
    } else if (unlink(ownPath.c_str()) != 0) {
      left.push_back(ownPath + ": " + std::strerror(errno));
    }
  }
  const std::string programFolder = ownPath.substr(0, slash);
  if (folder == FolderAfterwards::Keep) return left;
  // rmdir removes only an empty folder; a folder already gone is not counted as left.
  if (rmdir(programFolder.c_str()) != 0 && errno != ENOENT) {
    left.push_back(programFolder + ": " + std::strerror(errno));
  }
  return left;
}

CleanUpOutcome finishRemoval(const std::string& temporaryFolder, const std::string& ownPath,
                             FolderAfterwards folder) {
  if (ownPath.empty()) return {"The uninstaller cannot find its own file; it stays.", false};
  const Status handed = handOverToCleaner(temporaryFolder, ownPath, folder);
  // The default outcome has an empty `told` and `everythingRemoved` true.
  if (handed) return {};
  std::string text = "The clean-up program could not start (" + handed.message() +
                     "), so the uninstaller removed its own file itself.";
  const std::vector<std::string> left = removeOwnFilesInProcess(ownPath, folder);
  if (left.empty()) return {text + " Nothing of it is left.", true};
  text += " Left:";
  for (const std::string& item : left) text += " " + item + ";";
  // The last ';' becomes '.', e.g. " Left: a: busy; b: busy;" ends "b: busy."
  text.back() = '.';
  return {text, false};
}
