/*
 * Installs a built screen saver into the system folder: the built file is copied to a hidden name
 * beside the installed one, made executable and renamed over it, then an uninstall entry is
 * written to the key-value store and the integration makes it the current screen saver.
 * installScreenSaver takes the file buildScreenSaver finished, and every return goes through
 * giveUp, so that file is removed whether the installation succeeds or fails. Each failure is
 * reported to the user as a critical error before returning Failed.
 */
#include "builder/install_screen_saver.h"

#include <filesystem>

#include "builder/build_screen_saver.h"
#include "formats/media_pack.h"

namespace {

constexpr std::string_view kScrExtension = ".Scr";

void tell(BuildContext& context, std::string text) {
  context.prompts.message({std::move(text), "Error", MessageIcon::Critical, MessageButtons::Ok});
}

}  // namespace

// The match with ".Scr" is case-sensitive: "/work/Rain.Scr" becomes "Rain" and then "Rain.Scr",
// but "/work/rain.scr" keeps its ending and becomes "rain.scr.Scr".
std::string installedFileName(const std::string& built) {
  std::string name = built;
  if (name.size() >= kScrExtension.size() &&
      name.compare(name.size() - kScrExtension.size(), kScrExtension.size(), kScrExtension) == 0) {
    name.resize(name.size() - kScrExtension.size());
  }
  const std::size_t slash = name.rfind('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  return name + std::string(kScrExtension);
}

InstallResult installScreenSaver(BuildContext& context, const std::string& built) {
  FileSystem& files = context.files;
  FrameClock& clock = context.clock;
  const std::string file = installedFileName(built);  // F
  // Since file always ends in ".Scr", this cut is always in range; "Rain.Scr" gives "Rain".
  const std::string name = file.substr(0, file.size() - kScrExtension.size());
  const std::string folder = context.paths.systemFolder();  // S
  const std::string installed = folder + file;
  // The built file is only a step on the way: it goes, whatever happens here.
  const auto giveUp = [&](InstallResult result) {
    (void)files.remove(built);
    return result;
  };

  // The system folder must exist before the copy is made into it; if it cannot be made, nothing
  // has been installed and only the built file is removed.
  if (Status made = ensureFolder(folder); !made) {
    tell(context, "The screen saver could not be installed.\n" + made.message());
    return giveUp(InstallResult::Failed);
  }

  const bool replacing = files.exists(installed);
  if (replacing) {
    const Answer answer = context.prompts.message(
        {"The screen saver " + name + " already exists.\nDo you want to replace it?", "Information",
         MessageIcon::Warning, MessageButtons::YesNo});
    if (answer != Answer::Yes) return giveUp(InstallResult::NotReplaced);
    // This is reached only after the user agrees to replace the screen saver, and before any copy
    // is made.
    context.integration.closeDisplayProperties();
    clock.letPendingEventsRun();
  }

  // The copy is made beside the installed file and renamed over it only once it is whole, so
  // an installation that fails keeps the screen saver that was there.
  const std::string copy = buildingPath(installed);
  // When a screen saver is being replaced, the copy is synced to disk before the rename makes it
  // the installed file.
  Status copied =
      copyWholeFile(files, built, copy, clock,
                    replacing ? FileSystem::Durability::Synced : FileSystem::Durability::Ordinary);
  if (copied) copied = files.makeExecutable(copy);
  // The rename comes last, so the installed name only ever points to a whole, executable file.
  if (copied) copied = files.rename(copy, installed);
  if (!copied) {
    (void)files.remove(copy);
    tell(context, (replacing ? "The screen saver " + file +
                                   " could not be replaced; the "
                                   "installed one is kept.\n"
                             : std::string("The screen saver could not be installed.\n")) +
                      copied.message());
    return giveUp(InstallResult::Failed);
  }
  if (replacing) {
    // A ".set" file with the same base name as a replaced screen saver is removed, for example
    // "Rain.set" beside "Rain.Scr".
    const std::string leftOver = folder + name + ".set";
    if (files.exists(leftOver)) (void)files.remove(leftOver);
  }
  context.integration.closeDisplayProperties();

  const Status registered =
      context.store.setValues(kUninstallKeyPrefix + file,
                              {{"DisplayName", file}, {"UninstallString", folder + file + " /U"}});
  clock.letPendingEventsRun();
  if (!registered) {
    // A new screen saver goes again; one that replaced an installed one stays, since the old
    // file no longer exists to come back.
    if (!replacing) (void)files.remove(installed);
    tell(context, (replacing ? "The screen saver " + file +
                                   " was replaced, but its uninstall entry "
                                   "cannot be written.\n"
                             : std::string("The screen saver could not be installed: its uninstall "
                                           "entry cannot be written.\n")) +
                      registered.message());
    return giveUp(InstallResult::Failed);
  }

  const Status current = context.integration.makeCurrent(installed, name);
  clock.letPendingEventsRun();
  // A failure here leaves the installed file and its uninstall entry in place.
  if (!current) {
    tell(context, "The screen saver " + file + " was installed in \"" + folder +
                      "\", but it could not be made the current screen saver.\n" +
                      current.message());
    return giveUp(InstallResult::Failed);
  }
  // Success also goes through giveUp, which removes the built file from the work folder.
  return giveUp(InstallResult::Installed);
}
