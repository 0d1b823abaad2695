#include "setup/installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/folder_routines.h"
#include "common/payload.h"
#include "common/product.h"
#include "platform/system/key_value_store.h"
#include "platform/system/launcher.h"
#include "platform/system/system_paths.h"

InstallObserver::~InstallObserver() = default;

namespace {

constexpr const char* kPartSuffix = ".part";
// How often a copy is tried before the installation gives up on it.
constexpr int kCopyAttempts = 3;

bool isFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Copies `source` to a new file `target` with the source's permissions. On failure the partial
// target is removed and the reason returned.
Status copyFile(const std::string& source, const std::string& target) {
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Failure{std::strerror(errno)};
  struct stat info {};
  if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(in);
    return Failure{"not a readable file"};
  }
  // O_NOFOLLOW|O_EXCL: a link planted under the temporary name is never written through.
  unlink(target.c_str());
  const int out =
      open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (out < 0) {
    const int error = errno;
    close(in);
    return Failure{std::strerror(error)};
  }
  std::vector<char> buffer(1 << 16);
  int error = 0;
  for (;;) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (got == 0) break;
    for (ssize_t done = 0; done < got && error == 0;) {
      const ssize_t put = write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0) {
        if (errno != EINTR) error = errno;
        continue;
      }
      done += put;
    }
    if (error != 0) break;
  }
  close(in);
  if (error == 0 && fchmod(out, info.st_mode & 0777) != 0) error = errno;
  if (close(out) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(target.c_str());
    return Failure{std::strerror(error)};
  }
  return Status::success();
}

// What this run has made, to be taken away again when it fails.
class Undo {
 public:
  void folders(const std::vector<std::string>& made) {
    folders_.insert(folders_.end(), made.begin(), made.end());
  }
  void file(std::string path) { files_.push_back(std::move(path)); }
  void launcherFolder(std::string path) { launcherFolders_.push_back(std::move(path)); }

  void run() {
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) removeFile(*it);
    for (auto it = launcherFolders_.rbegin(); it != launcherFolders_.rend(); ++it) {
      DeleteFolderTree(*it);
    }
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) removeEmptyFolder(*it);
  }

 private:
  std::vector<std::string> folders_;
  std::vector<std::string> files_;
  std::vector<std::string> launcherFolders_;
};

class Progress {
 public:
  explicit Progress(InstallObserver& observer) : observer_(observer) {}

  // CopyWithProgress's bar: the share in a hundred steps.
  void advance(float share) {
    for (int step = 0; step < 100; ++step) {
      fraction_ += share / 100.0F;
      observer_.setProgress(fraction_ * 100.0F);
    }
  }
  void set(float percent) { observer_.setProgress(percent); }

 private:
  InstallObserver& observer_;
  float fraction_ = 0.0F;
};

}  // namespace

std::string targetPathOf(const std::string& text) {
  return withTrailingSlash(text);
}

TargetPathCheck checkTargetPath(const std::string& path, const std::string& sourceDir) {
  if (path == withTrailingSlash(sourceDir)) return TargetPathCheck::SameAsSource;
  if (path.size() <= 1 || path.front() != '/') return TargetPathCheck::Wrong;
  if (path.find("//") != std::string::npos) return TargetPathCheck::Wrong;
  if (path.find_first_of("*?<>|\\") != std::string::npos) return TargetPathCheck::Wrong;
  // The first folder stands for the drive: it must be there.
  const std::string top = path.substr(0, path.find('/', 1));
  if (!isFolder(top)) return TargetPathCheck::Wrong;
  return TargetPathCheck::Accepted;
}

std::vector<std::string> missingPayload(const std::string& sourceDir) {
  std::vector<std::string> missing;
  const std::string folder = withTrailingSlash(sourceDir);
  for (const PayloadFile& file : kPayload) {
    const std::string path = folder + file.source;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        access(path.c_str(), R_OK) != 0) {
      missing.push_back(file.source);
    }
  }
  return missing;
}

std::string existingInstallation(const SystemPaths& paths, const std::string& targetDir) {
  const std::string target = withTrailingSlash(targetDir);
  struct stat info {};
  if (lstat((target + kEditorFile).c_str(), &info) == 0) return target;
  const KeyValueStore store = KeyValueStore::of(paths);
  const auto uninstaller = store.value(productUninstallKey(), kUninstallStringValue);
  if (!uninstaller || !uninstaller->has_value()) return {};
  const std::string& path = **uninstaller;
  return path.substr(0, path.rfind('/') + 1);
}

InstallOutcome Install(const SystemPaths& paths, const InstallChoices& choices,
                       InstallObserver& observer) {
  InstallOutcome outcome;
  const std::string source = withTrailingSlash(choices.sourceDir);
  const std::string target = withTrailingSlash(choices.targetDir);
  Undo undo;
  const auto fail = [&](std::string message) {
    undo.run();
    observer.report("Installation failed: " + message);
    outcome.status = Failure{std::move(message)};
    return outcome;
  };

  if (const std::vector<std::string> missing = missingPayload(source); !missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    return fail("The installation files " + names + " are missing or cannot be read in \"" +
                source + "\". Nothing was installed.");
  }

  observer.report("Installing into " + target);
  Result<std::vector<std::string>> made = CreateFolderPath(target);
  if (!made) return fail(made.message());
  undo.folders(*made);
  if (access(target.c_str(), W_OK | X_OK) != 0) {
    return fail("The target folder \"" + target + "\" cannot be written: " + std::strerror(errno));
  }

  const std::string desktop = withTrailingSlash(GetSpecialFolderDirectory(paths, kDesktopFolderId));
  const std::string programs =
      withTrailingSlash(GetSpecialFolderDirectory(paths, kProgramsFolderId));

  // Copy every file beside its final name.
  Progress progress(observer);
  std::vector<std::pair<std::string, std::string>> arrived;  // part, final
  for (std::size_t i = 0; i < kPayload.size(); ++i) {
    const PayloadFile& file = kPayload[i];
    if (i == kFirstSkinPayload) {
      for (const char* folder : {kProjectFolder, kSkinFolder}) {
        Result<std::vector<std::string>> folders = CreateFolderPath(target + folder);
        if (!folders) return fail(folders.message());
        undo.folders(*folders);
      }
      observer.letEventsRun();
    }
    const std::string final = target + file.target;
    const std::string part = final + kPartSuffix;
    Status copied;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
      copied = copyFile(source + file.source, part);
      if (copied) break;
      observer.letEventsRun();
    }
    if (!copied) {
      return fail("Cannot copy \"" + std::string(file.source) + "\" to \"" + final +
                  "\": " + copied.message() + ". Nothing was installed.");
    }
    undo.file(part);
    arrived.emplace_back(part, final);
    if (observer.abandoned()) return fail(kAbandonedMessage);
    observer.report("Copied " + std::string(file.target));
    progress.advance(file.share);
    if (file.checkpoint != 0) progress.set(static_cast<float>(file.checkpoint));
  }

  observer.letEventsRun();
  if (observer.abandoned()) return fail(kAbandonedMessage);
  // Every file is there: move them into place.
  for (const auto& [part, final] : arrived) {
    if (std::rename(part.c_str(), final.c_str()) != 0) {
      return fail("Cannot put \"" + final + "\" in place: " + std::strerror(errno));
    }
    undo.file(final);
  }
  // The editor starts with fresh settings after an installation.
  removeFile(target + kEditorSettingsFile);

  if (choices.desktopShortcut) {
    const std::string link = desktop + desktopLinkName();
    removeFile(launcherPath(link));
    Result<std::vector<std::string>> folders = CreateFolderPath(desktop);
    if (folders) undo.folders(*folders);
    Status created =
        folders ? createLauncher(link, target + kEditorFile, kEditorIcon) : folders.status();
    if (created) {
      undo.file(launcherPath(link));
      observer.report("Made the desktop launcher " + launcherPath(link));
    } else {
      outcome.warnings.push_back("No desktop launcher: " + created.message());
    }
  }
  progress.set(93);

  if (choices.menuShortcuts) {
    const std::string folder = programs + productTitle();
    DeleteFolderTree(folder);
    Result<std::vector<std::string>> folders = CreateFolderPath(folder);
    if (!folders) {
      outcome.warnings.push_back("No menu launchers: " + folders.message());
    } else {
      undo.folders(*folders);
      undo.launcherFolder(folder);
      const std::pair<std::string, std::pair<const char*, const char*>> links[] = {
          {menuEditorLinkName(), {kEditorFile, kEditorIcon}},
          {menuUninstallLinkName(), {kUninstallerFile, kUninstallIcon}},
          {kMenuHelpLinkName, {kHelpFile, kHelpIcon}}};
      for (const auto& [name, what] : links) {
        const std::string link = folder + "/" + name;
        Status created = createLauncher(link, target + what.first, what.second);
        if (!created) outcome.warnings.push_back("No menu launcher: " + created.message());
      }
      observer.report("Made the menu launchers in " + folder);
    }
  }

  // Last: the entry that tells the system the product is installed.
  KeyValueStore store = KeyValueStore::of(paths);
  if (Status entered = store.setValues(productUninstallKey(),
                                       {{kDisplayNameValue, productTitle()},
                                        {kUninstallStringValue, target + kUninstallerFile}});
      !entered) {
    return fail("Cannot write the uninstall entry: " + entered.message());
  }
  for (const std::string& warning : outcome.warnings) observer.report("Warning: " + warning);
  observer.letEventsRun();
  progress.set(100);
  observer.report("Installation complete !");
  return outcome;
}
