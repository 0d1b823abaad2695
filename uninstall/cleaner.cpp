#include "uninstall/cleaner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/folder_routines.h"
#include "common/product.h"
#include "platform/system/process_start.h"
#include "platform/system/system_paths.h"

Result<std::string> ExtractCleaner(const std::string& temporaryFolder) {
  Result<std::vector<std::string>> made = CreateFolderPath(temporaryFolder);
  if (!made) return Failure{made.message()};
  std::string folder = withTrailingSlash(temporaryFolder) + "nimboss-cleanup.XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    return Failure{"Cannot make a folder in \"" + temporaryFolder + "\": " + std::strerror(errno)};
  }
  const std::string path = folder + "/" + kCleanerFile;
  const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
  if (out < 0) return Failure{"Cannot write \"" + path + "\": " + std::strerror(errno)};
  std::size_t done = 0;
  int error = 0;
  while (done < kCleanerImageSize) {
    const ssize_t put = write(out, kCleanerImage + done, kCleanerImageSize - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  if (close(out) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(path.c_str());
    rmdir(folder.c_str());
    return Failure{"Cannot write \"" + path + "\": " + std::strerror(error)};
  }
  return path;
}

Status startCleaner(const std::string& cleaner, const std::string& ownPath, pid_t ownProcess) {
  const Result<pid_t> started =
      startDetached({cleaner, "--wait", std::to_string(ownProcess), ownPath});
  return started.status();
}

Status handOverToCleaner(const std::string& temporaryFolder) {
  const std::string own = runningExecutable();
  if (own.empty()) return Failure{"Cannot find the uninstaller's own file"};
  const Result<std::string> cleaner = ExtractCleaner(temporaryFolder);
  if (!cleaner) return cleaner.status();
  return startCleaner(*cleaner, own, getpid());
}
