#include "uninstall/uninstaller.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "common/folder_routines.h"
#include "common/payload.h"
#include "common/product.h"
#include "platform/system/fixed_names.h"
#include "platform/system/key_value_store.h"
#include "platform/system/system_paths.h"

namespace {

// The largest manifest read; a real one is a few kilobytes.
constexpr std::size_t kLargestManifest = 1 << 20;

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// A folder opened for the *at() calls, closed with it.
class OpenFolder {
 public:
  OpenFolder() = default;
  explicit OpenFolder(int fd) : fd_(fd) {}
  OpenFolder(OpenFolder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  OpenFolder& operator=(OpenFolder&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  ~OpenFolder() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

Result<std::string> readManifest(int folder) {
  const int in =
      openat(folder, kInstallManifestFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) {
    if (errno == ENOENT) return Failure{"there is no install manifest"};
    return Failure{std::string("the install manifest cannot be read: ") + std::strerror(errno)};
  }
  struct stat info {};
  if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) > kLargestManifest) {
    close(in);
    return Failure{"the install manifest is not a file of the installer's"};
  }
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = read(in, text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(in);
  text.resize(done);
  return text;
}

// The names in folder `name` of the open folder `parent`, sorted; never through a link.
std::vector<std::string> entriesAt(int parent, const std::string& name) {
  std::vector<std::string> names;
  const int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* folder = fdopendir(fd);
  if (folder == nullptr) {
    close(fd);
    return names;
  }
  while (const dirent* entry = readdir(folder)) {
    const std::string entryName = entry->d_name;
    if (entryName != "." && entryName != "..") names.push_back(entryName);
  }
  closedir(folder);
  std::sort(names.begin(), names.end());
  return names;
}

// The mount `name` in the open folder `folder` lies on ("" for the folder itself), never
// through a link; 0 when the system does not say. A bind mount keeps the device number of what
// it shows, so the mount, not only the device, tells a boundary.
std::uint64_t mountOf(int folder, const char* name) {
  struct statx info {};
  if (statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH, STATX_MNT_ID, &info) != 0) return 0;
  return (info.stx_mask & STATX_MNT_ID) != 0 ? info.stx_mnt_id : 0;
}

// Where one manifest entry is: the open folder holding it and its last name.
struct Place {
  OpenFolder parent;
  dev_t device = 0;
  std::uint64_t mount = 0;
  std::string name;
  std::string problem;  // why it cannot be reached; the entry is then kept
  bool missing = false;
};

// Opens the folders of `path` one by one from `start` without following a link and without
// leaving the file system of `start`, so a name matches only the very entry the installer made.
Place placeOf(int start, dev_t device, const std::string& path) {
  Place place;
  std::size_t from = path.front() == '/' ? 1 : 0;
  OpenFolder current(dup(start));
  const std::uint64_t startMount = mountOf(start, "");
  for (;;) {
    const std::size_t slash = path.find('/', from);
    if (slash == std::string::npos) break;
    const std::string part = path.substr(from, slash - from);
    const int next =
        openat(current.fd(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      if (errno == ENOENT) {
        place.missing = true;
      } else if (errno == ELOOP || errno == ENOTDIR) {
        place.problem = "reached through \"" + path.substr(0, slash) +
                        "\", which is not the folder the installer used";
      } else {
        place.problem = std::strerror(errno);
      }
      return place;
    }
    current = OpenFolder(next);
    struct stat info {};
    if (fstat(current.fd(), &info) != 0) {
      place.problem = std::strerror(errno);
      return place;
    }
    if (device != 0 && (info.st_dev != device || mountOf(current.fd(), "") != startMount)) {
      place.problem = "\"" + path.substr(0, slash) + "\" is on another file system";
      return place;
    }
    from = slash + 1;
  }
  struct stat info {};
  if (fstat(current.fd(), &info) != 0) {
    place.problem = std::strerror(errno);
    return place;
  }
  place.device = info.st_dev;
  place.mount = mountOf(current.fd(), "");
  place.name = path.substr(from);
  place.parent = std::move(current);
  return place;
}

// What stands at `place` now, without following a link. False, with the entry reported
// missing or failed, when nothing can be looked at there.
bool lookAt(const Place& place, const ManifestEntry& entry, UninstallReport& report,
            struct stat& info) {
  if (fstatat(place.parent.fd(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return true;
  if (errno == ENOENT) {
    report.missing.push_back(entry.path);
  } else {
    report.failures.push_back(entry.path + ": " + std::strerror(errno));
  }
  return false;
}

// Whether what stands at `place` is on the file system of the folder it was found in: the same
// device and, since a bind mount keeps the device, the same mount.
bool onItsFileSystem(const Place& place, const struct stat& info) {
  return info.st_dev == place.device &&
         mountOf(place.parent.fd(), place.name.c_str()) == place.mount;
}

void removeListedFile(const Place& place, const ManifestEntry& entry, UninstallReport& report) {
  struct stat info {};
  if (!lookAt(place, entry, report, info)) return;
  const auto keep = [&](const std::string& why) { report.kept.push_back(entry.path + ": " + why); };
  if (S_ISLNK(info.st_mode)) return keep("it is now a symbolic link, not the installed file");
  if (!S_ISREG(info.st_mode)) return keep("it is no longer a file");
  if (!onItsFileSystem(place, info)) {
    return keep("it is on another file system");
  }
  const Result<Fingerprint> now = fingerprintAt(place.parent.fd(), place.name);
  if (!now) return keep(std::string("it cannot be read (") + now.message() + ")");
  if (now->size != entry.size || now->sha256 != entry.sha256) {
    return keep("it was changed after it was installed");
  }
  if (unlinkat(place.parent.fd(), place.name.c_str(), 0) != 0) {
    report.failures.push_back(entry.path + ": " + std::strerror(errno));
    return;
  }
  report.removed.push_back(entry.path);
}

void removeListedFolder(const Place& place, const ManifestEntry& entry, UninstallReport& report) {
  struct stat info {};
  if (!lookAt(place, entry, report, info)) return;
  const auto keep = [&](const std::string& why) { report.kept.push_back(entry.path + ": " + why); };
  if (!S_ISDIR(info.st_mode)) return keep("it is no longer the folder the installer made");
  if (!onItsFileSystem(place, info)) {
    return keep("another file system is mounted there");
  }
  if (unlinkat(place.parent.fd(), place.name.c_str(), AT_REMOVEDIR) == 0) {
    report.removed.push_back(entry.path);
    return;
  }
  if (errno == ENOTEMPTY || errno == EEXIST) {
    return keep("it holds what was not installed (" +
                joined(entriesAt(place.parent.fd(), place.name)) + ")");
  }
  if (errno == EBUSY) return keep("another file system is mounted there");
  report.failures.push_back(entry.path + ": " + std::strerror(errno));
}

// Whether setup could have made `entry`: an installed name of the payload table or one of its
// folders inside; a launcher in the desktop or menu folder, or one of the folders on their way,
// outside. An edited manifest naming anything else is not followed.
bool setupMakes(const ManifestEntry& entry, const std::vector<std::string>& launcherFolders) {
  const bool folder = entry.kind == ManifestEntry::Kind::Folder;
  if (!entry.outside()) {
    if (folder && (entry.path == kProjectFolder || entry.path == kEditorWorkFolder)) return true;
    for (const PayloadFile& file : kPayload) {
      const std::string target = file.target;
      if (!folder && entry.path == target) return true;
      if (folder && target.rfind(entry.path + "/", 0) == 0) return true;
    }
    return false;
  }
  const std::string path = entry.path + (folder ? "/" : "");
  for (const std::string& launchers : launcherFolders) {
    if (folder && launchers.rfind(path, 0) == 0) return true;
    if (path.size() > launchers.size() && path.rfind(launchers, 0) == 0 &&
        (folder || path.ends_with(".desktop"))) {
      return true;
    }
  }
  return false;
}

// Folders deepest first, so that a folder's folders go before it.
std::vector<const ManifestEntry*> foldersDeepestFirst(const InstallManifest& manifest,
                                                      bool outside) {
  std::vector<const ManifestEntry*> folders;
  for (const ManifestEntry& entry : manifest.entries) {
    if (entry.kind == ManifestEntry::Kind::Folder && entry.outside() == outside) {
      folders.push_back(&entry);
    }
  }
  std::stable_sort(folders.begin(), folders.end(),
                   [](const ManifestEntry* a, const ManifestEntry* b) {
                     return std::count(a->path.begin(), a->path.end(), '/') >
                            std::count(b->path.begin(), b->path.end(), '/');
                   });
  return folders;
}

// Whether the key's uninstaller lies in `folder` (both resolved, so a link to the
// installation, or one left where it was moved from, names it too).
bool entryNames(const KeyValueStore& store, const std::string& key, const std::string& folder) {
  const auto uninstaller = store.value(key, kUninstallStringValue);
  if (!uninstaller || !uninstaller->has_value()) return false;
  const std::string& path = **uninstaller;
  const std::string recorded = path.substr(0, path.rfind('/') + 1);
  return !recorded.empty() && canonicalFolder(recorded) == folder;
}

}  // namespace

UninstallSteps::UninstallSteps(const SystemPaths& paths, const std::string& programFolder)
    : paths_(paths) {
  programFolder_ = canonicalFolder(programFolder);
  if (programFolder_.empty()) {
    programFolder_ = withTrailingSlash(programFolder);
    manifestProblem_ = "the folder does not exist";
    return;
  }
  const OpenFolder folder(
      open(programFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.ok()) {
    manifestProblem_ = std::strerror(errno);
    return;
  }
  const Result<std::string> text = readManifest(folder.fd());
  if (!text) {
    manifestProblem_ = text.message();
    return;
  }
  Result<InstallManifest> manifest = parseManifest(*text);
  if (!manifest) {
    manifestProblem_ = "the install manifest is damaged: " + manifest.message();
    return;
  }
  // A manifest copied here from another installation does not describe this folder.
  if (canonicalFolder(manifest->folder) != programFolder_) {
    manifestProblem_ = "the install manifest here describes \"" + manifest->folder + "\"";
    return;
  }
  manifest_ = std::move(manifest).value();
  for (const std::string& launchers : {paths.desktopFolder(), paths.programsMenuFolder()}) {
    const std::string resolved = canonicalFolder(launchers);
    launcherFolders_.push_back(resolved.empty() ? withTrailingSlash(launchers) : resolved);
  }
}

bool UninstallSteps::listedBySetup(const ManifestEntry& entry, UninstallReport& report) const {
  if (setupMakes(entry, launcherFolders_)) return true;
  report.kept.push_back(entry.path +
                        ": setup never makes it, so the manifest that lists it was changed");
  return false;
}

bool UninstallSteps::mayRemove(UninstallReport& report) const {
  if (manifest_) return true;
  bool anyFile = false;
  for (const PayloadFile& file : kPayload) {
    // The uninstaller's own file alone is what a finished removal leaves to the clean-up.
    if (std::string(file.target) == kUninstallerFile) continue;
    anyFile = anyFile || fileExistsIgnoringCase(programFolder_, file.target);
  }
  if (!anyFile) {
    report.kind = UninstallReport::Kind::NothingToDo;
    report.summary = productTitle() + " is not installed in \"" + programFolder_ +
                     "\": there is nothing to remove.";
  } else {
    report.kind = UninstallReport::Kind::NotRecorded;
    report.summary = "No installation of " + productTitle() + " is recorded in \"" +
                     programFolder_ + "\" (" + manifestProblem_ +
                     "), so nothing was removed there.";
  }
  return false;
}

void UninstallSteps::removeLaunchers(UninstallReport& report) const {
  if (!manifest_) return;
  for (const ManifestEntry& entry : manifest_->entries) {
    if (!entry.outside() || entry.kind != ManifestEntry::Kind::File) continue;
    if (!listedBySetup(entry, report)) continue;
    const OpenFolder root(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The installer recorded resolved paths; a link that appeared on the way since is not
    // followed.
    const Place place = placeOf(root.fd(), 0, entry.path);
    if (place.missing) {
      report.missing.push_back(entry.path);
    } else if (!place.problem.empty()) {
      report.kept.push_back(entry.path + ": " + place.problem);
    } else {
      removeListedFile(place, entry, report);
    }
  }
  for (const ManifestEntry* entry : foldersDeepestFirst(*manifest_, true)) {
    if (!listedBySetup(*entry, report)) continue;
    const OpenFolder root(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const Place place = placeOf(root.fd(), 0, entry->path);
    if (place.missing) continue;
    if (!place.problem.empty()) {
      report.kept.push_back(entry->path + ": " + place.problem);
      continue;
    }
    removeListedFolder(place, *entry, report);
  }
}

void UninstallSteps::removeFiles(UninstallReport& report) const {
  if (!manifest_) return;
  const OpenFolder folder(
      open(programFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (!folder.ok() || fstat(folder.fd(), &info) != 0) {
    report.failures.push_back(programFolder_ + ": " + std::strerror(errno));
    return;
  }
  const dev_t device = info.st_dev;
  for (const ManifestEntry& entry : manifest_->entries) {
    if (entry.outside() || entry.kind != ManifestEntry::Kind::File) continue;
    if (!listedBySetup(entry, report)) continue;
    const Place place = placeOf(folder.fd(), device, entry.path);
    if (place.missing) {
      report.missing.push_back(entry.path);
      continue;
    }
    if (!place.problem.empty()) {
      report.kept.push_back(entry.path + ": " + place.problem);
      continue;
    }
    if (entry.path == kUninstallerFile) {
      // The running uninstaller's file goes last, through the clean-up program.
      const Result<Fingerprint> now = fingerprintAt(folder.fd(), entry.path);
      report.removeOwnFile = now && now->size == entry.size && now->sha256 == entry.sha256;
      if (!report.removeOwnFile) {
        report.kept.push_back(entry.path + ": it was changed after it was installed");
      }
      continue;
    }
    removeListedFile(place, entry, report);
  }
  for (const ManifestEntry* entry : foldersDeepestFirst(*manifest_, false)) {
    if (!listedBySetup(*entry, report)) continue;
    const Place place = placeOf(folder.fd(), device, entry->path);
    if (place.missing) continue;
    if (!place.problem.empty()) {
      report.kept.push_back(entry->path + ": " + place.problem);
      continue;
    }
    removeListedFolder(place, *entry, report);
  }
  if (unlinkat(folder.fd(), kInstallManifestFile, 0) != 0) {
    report.failures.push_back(std::string(kInstallManifestFile) + ": " + std::strerror(errno));
  }
  report.removeFolder = manifest_->folderCreated;

  // Whatever else is in the folder was never installed.
  std::set<std::string> named;
  for (const std::string& line : report.kept)
    named.insert(line.substr(0, line.find_first_of("/:")));
  for (const std::string& name : folderEntries(programFolder_)) {
    if (name == kUninstallerFile && report.removeOwnFile) continue;
    if (named.count(name) != 0) continue;
    report.kept.push_back(name + ": it was not installed");
  }
}

void UninstallSteps::removeEntry(UninstallReport& report) const {
  KeyValueStore store = KeyValueStore::of(paths_);
  bool found = false;
  for (const std::string& key : {productUninstallKey(), setAsideUninstallKey(programFolder_)}) {
    if (!entryNames(store, key, programFolder_)) continue;
    found = true;
    if (Status deleted = store.deleteKey(key); !deleted) {
      report.failures.push_back("the uninstall entry: " + deleted.message());
    } else if (std::find(report.removed.begin(), report.removed.end(), "the uninstall entry") ==
               report.removed.end()) {
      report.removed.push_back("the uninstall entry");
    }
  }
  // An entry that names another folder belongs to another installation, or was edited: it is
  // not this uninstaller's to remove.
  if (!found) report.missing.push_back("the uninstall entry");

  report.summary = productTitle() + " was removed from \"" + programFolder_ + "\".";
  if (!report.missing.empty()) {
    report.summary += " Already missing: " + joined(report.missing) + ".";
  }
  if (!report.failures.empty()) {
    report.summary += " Could not remove: " + joined(report.failures) + ".";
  }
  if (!report.kept.empty()) {
    report.summary += " Kept: " + joined(report.kept) + ".";
  }
}

UninstallReport Uninstall(const SystemPaths& paths, const std::string& programFolder) {
  UninstallReport report;
  const UninstallSteps steps(paths, programFolder);
  if (!steps.mayRemove(report)) return report;
  steps.removeLaunchers(report);
  steps.removeFiles(report);
  steps.removeEntry(report);
  return report;
}
