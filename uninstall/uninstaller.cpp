#include "uninstall/uninstaller.h"

#include "common/folder_routines.h"
#include "common/payload.h"
#include "common/product.h"
#include "platform/system/fixed_names.h"
#include "platform/system/key_value_store.h"
#include "platform/system/launcher.h"
#include "platform/system/system_paths.h"

namespace {

// The product's own names in the program folder (outside "Skin").
std::vector<std::string> productFiles() {
  std::vector<std::string> files;
  for (const PayloadFile& file : kPayload) {
    const std::string target = file.target;
    if (target.find('/') == std::string::npos && target != kUninstallerFile)
      files.push_back(target);
  }
  files.push_back(kEditorSettingsFile);
  return files;
}

void note(UninstallReport& report, const std::string& what, Removal outcome,
          const std::string& reason) {
  switch (outcome) {
    case Removal::Removed:
      report.removed.push_back(what);
      break;
    case Removal::Missing:
      report.missing.push_back(what);
      break;
    case Removal::Failed:
      report.failures.push_back(what + ": " + reason);
      break;
  }
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

}  // namespace

UninstallSteps::UninstallSteps(const SystemPaths& paths, std::string programFolder)
    : paths_(paths), programFolder_(withTrailingSlash(std::move(programFolder))) {}

bool UninstallSteps::mayRemove(UninstallReport& report) const {
  const KeyValueStore store = KeyValueStore::of(paths_);
  const auto uninstaller = store.value(productUninstallKey(), kUninstallStringValue);
  if (uninstaller && uninstaller->has_value()) {
    const std::string& path = **uninstaller;
    if (path.substr(0, path.rfind('/') + 1) == programFolder_) return true;
  }
  bool anyFile = fileExistsIgnoringCase(programFolder_, kSkinFolder);
  for (const std::string& name : productFiles()) {
    anyFile = anyFile || fileExistsIgnoringCase(programFolder_, name);
  }
  if (!anyFile) {
    report.kind = UninstallReport::Kind::NothingToDo;
    report.summary = productTitle() + " is not installed in \"" + programFolder_ +
                     "\": there is nothing to remove.";
  } else {
    report.kind = UninstallReport::Kind::NotRecorded;
    report.summary = "No installation of " + productTitle() + " is recorded for \"" +
                     programFolder_ + "\", so nothing was removed there.";
  }
  return false;
}

void UninstallSteps::removeLaunchers(UninstallReport& report) const {
  const std::string desktop =
      withTrailingSlash(GetSpecialFolderDirectory(paths_, kDesktopFolderId));
  const std::string programs =
      withTrailingSlash(GetSpecialFolderDirectory(paths_, kProgramsFolderId));
  std::string reason;
  const std::string desktopLauncher = launcherPath(desktop + desktopLinkName());
  note(report, desktopLauncher, removeFile(desktopLauncher, &reason), reason);
  const std::string menuFolder = programs + productTitle();
  const TreeRemoval menu = DeleteFolderTree(menuFolder);
  note(report, menuFolder, menu.outcome, joined(menu.failures));
}

void UninstallSteps::removeFiles(UninstallReport& report) const {
  for (const std::string& name : productFiles()) {
    std::string reason;
    const Removal outcome = removeFile(resolveFixedName(programFolder_, name), &reason);
    // The editor writes its settings only once it has run: their absence is no news.
    if (outcome == Removal::Missing && name == kEditorSettingsFile) continue;
    note(report, name, outcome, reason);
  }
  const TreeRemoval skins = DeleteFolderTree(resolveFixedName(programFolder_, kSkinFolder));
  note(report, kSkinFolder, skins.outcome, joined(skins.failures));
  // The editor's own folders go only when they hold nothing: saved projects stay.
  for (const char* folder : {kProjectFolder, kEditorWorkFolder}) {
    if (removeEmptyFolder(resolveFixedName(programFolder_, folder))) {
      report.removed.push_back(folder);
    }
  }
}

void UninstallSteps::removeEntry(UninstallReport& report) const {
  KeyValueStore store = KeyValueStore::of(paths_);
  const auto entry = store.values(productUninstallKey());
  if (entry && !entry->has_value()) {
    report.missing.push_back("the uninstall entry");
  } else if (Status deleted = store.deleteKey(productUninstallKey()); !deleted) {
    report.failures.push_back("the uninstall entry: " + deleted.message());
  } else {
    report.removed.push_back("the uninstall entry");
  }

  for (const std::string& name : folderEntries(programFolder_)) {
    if (name != kUninstallerFile) report.kept.push_back(name);
  }
  report.summary = productTitle() + " was removed from \"" + programFolder_ + "\".";
  if (!report.missing.empty())
    report.summary += " Already missing: " + joined(report.missing) + ".";
  if (!report.failures.empty()) {
    report.summary += " Could not remove: " + joined(report.failures) + ".";
  }
  if (!report.kept.empty()) {
    report.summary += " The folder is kept: it holds files that were not installed (" +
                      joined(report.kept) + ").";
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
