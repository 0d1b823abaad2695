#include "setup/installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/folder_routines.h"
#include "common/install_manifest.h"
#include "common/payload.h"
#include "common/product.h"
#include "platform/system/atomic_file.h"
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

  void run() {
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) removeFile(*it);
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) removeEmptyFolder(*it);
  }

 private:
  std::vector<std::string> folders_;
  std::vector<std::string> files_;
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

Result<InstallManifest> checkedPayload(const std::string& sourceDir) {
  const std::string folder = withTrailingSlash(sourceDir);
  if (const std::vector<std::string> missing = missingPayload(folder); !missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    return Failure{"The installation files " + names + " are missing or cannot be read in \"" +
                   folder + "\". Nothing was installed."};
  }
  const std::string listPath = folder + kPayloadManifest;
  std::ifstream in(listPath, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Result<InstallManifest> list = in ? parseManifest(text) : Failure{"it is missing"};
  if (!list) {
    return Failure{"The list of the installation files \"" + listPath +
                   "\" cannot be used: " + list.message() + ". Nothing was installed."};
  }
  std::string damaged;
  for (const PayloadFile& file : kPayload) {
    const ManifestEntry* expected = list->find(file.source);
    const Result<Fingerprint> found = fingerprintAt(AT_FDCWD, folder + file.source);
    std::string why;
    if (expected == nullptr) {
      why = "not on the list";
    } else if (!found) {
      why = found.message();
    } else if (found->size < expected->size) {
      why = "shorter than it should be";
    } else if (found->size != expected->size || found->sha256 != expected->sha256) {
      why = "changed";
    }
    if (!why.empty())
      damaged += (damaged.empty() ? "\"" : ", \"") + std::string(file.source) + "\" (" + why + ")";
  }
  if (!damaged.empty()) {
    return Failure{"The installation files " + damaged + " in \"" + folder +
                   "\" are not the ones this installer was made with. Nothing was installed."};
  }
  return list;
}

std::optional<InstallManifest> installedManifest(const std::string& targetDir) {
  const std::string folder = canonicalFolder(targetDir);
  if (folder.empty()) return std::nullopt;
  struct stat info {};
  const std::string path = folder + kInstallManifestFile;
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Result<InstallManifest> manifest = parseManifest(text);
  if (!manifest || canonicalFolder(manifest->folder) != folder) return std::nullopt;
  return std::move(manifest).value();
}

std::string existingInstallation(const std::string& targetDir) {
  const std::optional<InstallManifest> manifest = installedManifest(targetDir);
  return manifest ? canonicalFolder(targetDir) : std::string();
}

std::vector<std::string> otherFilesIn(const std::string& targetDir) {
  if (installedManifest(targetDir)) return {};
  return folderEntries(withTrailingSlash(targetDir));
}

namespace {

// The payload files whose place in `target` is taken by something the previous installation
// (`previous`, when there is one) did not put there unchanged: setup never replaces those.
std::vector<std::string> takenPlaces(const std::string& target,
                                     const std::optional<InstallManifest>& previous) {
  std::vector<std::string> taken;
  for (const PayloadFile& file : kPayload) {
    const std::string name = file.target;
    // A folder on the way must be a real folder: a link there would lead the copy elsewhere.
    for (std::size_t slash = name.find('/'); slash != std::string::npos;
         slash = name.find('/', slash + 1)) {
      struct stat info {};
      const std::string folder = name.substr(0, slash);
      if (lstat((target + folder).c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        taken.push_back(folder);
      }
    }
    struct stat info {};
    if (lstat((target + name).c_str(), &info) != 0) continue;
    const ManifestEntry* installed = previous ? previous->find(name) : nullptr;
    const Result<Fingerprint> found = fingerprintAt(AT_FDCWD, target + name);
    if (installed != nullptr && found && found->size == installed->size &&
        found->sha256 == installed->sha256) {
      continue;
    }
    taken.push_back(name);
  }
  std::sort(taken.begin(), taken.end());
  taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
  return taken;
}

// `folders` (absolute, as CreateFolderPath made them) as manifest entries: relative to the
// installation `target` inside it, resolved and absolute outside.
void addFolders(InstallManifest& manifest, const std::string& target,
                const std::vector<std::string>& folders) {
  for (const std::string& made : folders) {
    const std::string path = withTrailingSlash(made);
    if (path == target) {
      manifest.folderCreated = true;
      continue;
    }
    std::string entry;
    if (path.rfind(target, 0) == 0) {
      entry = path.substr(target.size());
    } else {
      entry = canonicalFolder(path);
      // Folders above the installation stay: the clean-up removes the installation folder
      // only after the uninstaller has ended.
      if (entry.empty() || target.rfind(entry, 0) == 0) continue;
    }
    if (entry.empty()) continue;
    entry.pop_back();
    if (manifest.find(entry) == nullptr) {
      manifest.entries.push_back({ManifestEntry::Kind::Folder, entry, 0, {}});
    }
  }
}

// A launcher just written, as a manifest entry under its resolved path.
void addOutsideFile(InstallManifest& manifest, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string resolved = canonicalFolder(path.substr(0, slash + 1)) + path.substr(slash + 1);
  const Result<Fingerprint> print = fingerprintAt(AT_FDCWD, resolved);
  if (!print || manifest.find(resolved) != nullptr) return;
  manifest.entries.push_back({ManifestEntry::Kind::File, resolved, print->size, print->sha256});
}

}  // namespace

InstallOutcome Install(const SystemPaths& paths, const InstallChoices& choices,
                       InstallObserver& observer) {
  InstallOutcome outcome;
  const std::string source = withTrailingSlash(choices.sourceDir);
  std::string target = withTrailingSlash(choices.targetDir);
  Undo undo;
  const auto fail = [&](std::string message) {
    undo.run();
    observer.report("Installation failed: " + message);
    outcome.status = Failure{std::move(message)};
    return outcome;
  };

  // Nothing is copied from a payload that is not the one the installer was made with.
  const Result<InstallManifest> payload = checkedPayload(source);
  if (!payload) return fail(payload.message());

  observer.report("Installing into " + target);
  Result<std::vector<std::string>> made = CreateFolderPath(target);
  if (!made) return fail(made.message());
  undo.folders(*made);
  if (access(target.c_str(), W_OK | X_OK) != 0) {
    return fail("The target folder \"" + target + "\" cannot be written: " + std::strerror(errno));
  }
  // From here on the installation is known by its resolved folder, so that a link to it, or
  // one left behind where it was moved from, leads its uninstaller to the same place.
  const std::string resolved = canonicalFolder(target);
  const std::optional<InstallManifest> previous = installedManifest(resolved);
  if (const std::vector<std::string> taken = takenPlaces(target, previous); !taken.empty()) {
    std::string names;
    for (const std::string& name : taken) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    return fail("The target folder \"" + target + "\" already holds " + names +
                ", which setup did not install; it replaces none of them. Move them away and "
                "try again. Nothing was installed.");
  }

  InstallManifest manifest;
  manifest.folder = resolved;
  addFolders(manifest, target, *made);
  if (previous) {
    // What the previous installation created stays created by setup.
    manifest.folderCreated = manifest.folderCreated || previous->folderCreated;
    for (const ManifestEntry& entry : previous->entries) {
      if (entry.kind == ManifestEntry::Kind::Folder && !entry.outside()) {
        manifest.entries.push_back(entry);
      }
    }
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
      for (const char* folder : {kProjectFolder, kSkinFolder, kEditorWorkFolder}) {
        Result<std::vector<std::string>> folders = CreateFolderPath(target + folder);
        if (!folders) return fail(folders.message());
        undo.folders(*folders);
        addFolders(manifest, target, *folders);
      }
      observer.letEventsRun();
    }
    const std::string final = target + file.target;
    const std::string part = final + kPartSuffix;
    const ManifestEntry* expected = payload->find(file.source);
    Status copied;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
      copied = copyFile(source + file.source, part);
      if (copied) {
        // The copy is checked against the payload's list, not against the source file, which
        // could have changed since the payload was checked.
        const Result<Fingerprint> print = fingerprintAt(AT_FDCWD, part);
        if (print && print->size == expected->size && print->sha256 == expected->sha256) break;
        unlink(part.c_str());
        copied = Failure{"the copy does not match the installer's list"};
      }
      observer.letEventsRun();
    }
    if (!copied) {
      return fail("Cannot copy \"" + std::string(file.source) + "\" to \"" + final +
                  "\": " + copied.message() + ". Nothing was installed.");
    }
    undo.file(part);
    arrived.emplace_back(part, final);
    manifest.entries.push_back(
        {ManifestEntry::Kind::File, file.target, expected->size, expected->sha256});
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
  // The editor's settings file (NimboSS.ini) is the user's: a new installation keeps it.

  if (choices.desktopShortcut) {
    const std::string link = desktop + desktopLinkName();
    Result<std::vector<std::string>> folders = CreateFolderPath(desktop);
    if (folders) {
      undo.folders(*folders);
      addFolders(manifest, target, *folders);
    }
    Status created =
        folders ? createLauncher(link, resolved + kEditorFile, kEditorIcon, kEditorCategories)
                : folders.status();
    if (created) {
      undo.file(launcherPath(link));
      addOutsideFile(manifest, launcherPath(link));
      observer.report("Made the desktop launcher " + launcherPath(link));
    } else {
      outcome.warnings.push_back("No desktop launcher: " + created.message());
    }
  }
  progress.set(93);

  if (choices.menuShortcuts) {
    // The menu folder is the product's, but a launcher the user put there stays: only ours are
    // written, and the folder is listed only when this run created it.
    const std::string folder = programs + productTitle();
    Result<std::vector<std::string>> folders = CreateFolderPath(folder);
    if (!folders) {
      outcome.warnings.push_back("No menu launchers: " + folders.message());
    } else {
      undo.folders(*folders);
      addFolders(manifest, target, *folders);
      const struct {
        std::string name;
        const char* file;
        const char* icon;
        const char* categories;
      } links[] = {
          {menuEditorLinkName(), kEditorFile, kEditorIcon, kEditorCategories},
          {menuUninstallLinkName(), kUninstallerFile, kUninstallIcon, kUninstallCategories},
          {kMenuHelpLinkName, kHelpFile, kHelpIcon, kHelpCategories}};
      for (const auto& what : links) {
        const std::string link = folder + "/" + what.name;
        Status created = createLauncher(link, resolved + what.file, what.icon, what.categories);
        if (!created) {
          outcome.warnings.push_back("No menu launcher: " + created.message());
          continue;
        }
        undo.file(launcherPath(link));
        addOutsideFile(manifest, launcherPath(link));
      }
      observer.report("Made the menu launchers in " + folder);
    }
  }
  if (previous) {
    // Launchers of the previous installation that this run did not make again are still
    // setup's to remove.
    for (const ManifestEntry& entry : previous->entries) {
      if (entry.outside() && manifest.find(entry.path) == nullptr)
        manifest.entries.push_back(entry);
    }
  }

  // The entry that tells the system the product is installed. Another installation's entry
  // under the product's key is set aside, so both stay listed and removable.
  KeyValueStore store = KeyValueStore::of(paths);
  const std::string key = productUninstallKey();
  const auto before = store.values(key);
  if (before && before->has_value()) {
    const auto recorded = store.value(key, kUninstallStringValue);
    const std::string path = recorded && recorded->has_value() ? **recorded : std::string();
    const std::string other = canonicalFolder(path.substr(0, path.rfind('/') + 1));
    if (!other.empty() && other != resolved) {
      if (Status aside = store.setValues(setAsideUninstallKey(other),
                                         {{kDisplayNameValue, productTitle() + " (" + other + ")"},
                                          {kUninstallStringValue, other + kUninstallerFile}});
          !aside) {
        return fail("Cannot keep the uninstall entry of the installation in \"" + other +
                    "\": " + aside.message());
      }
      observer.report("The installation in " + other + " keeps its own uninstall entry");
    }
  }
  if (Status entered = store.setValues(key, {{kDisplayNameValue, productTitle()},
                                             {kUninstallStringValue, resolved + kUninstallerFile}});
      !entered) {
    return fail("Cannot write the uninstall entry: " + entered.message());
  }
  // Last: the manifest, the uninstaller's one list of what to remove.
  if (Status written =
          replaceFileAtomically(resolved + kInstallManifestFile, manifestText(manifest), 0644);
      !written) {
    if (before && before->has_value()) {
      store.setValues(key, **before).ok();
    } else {
      store.deleteKey(key).ok();
    }
    return fail("Cannot write the install manifest: " + written.message());
  }
  for (const std::string& warning : outcome.warnings) observer.report("Warning: " + warning);
  observer.letEventsRun();
  progress.set(100);
  observer.report("Installation complete !");
  return outcome;
}
