// nimboss-player: the program a created screen saver runs. It finds the settings right after
// its own bytes (where its ELF program image ends) and plays the show they describe:
//   (none), /s         full screen on every monitor, ending on a key, a click or a mouse move
//   --window           in an ordinary window, for trying it
//   --window-id ID     inside a window another program gives it (xscreensaver), also when
//   --root             $XSCREENSAVER_WINDOW names one; else on the root window; ends on SIGTERM
//   /c                 what the screen saver holds, with an export of its pictures and music
//   /p ID              (a preview inside a settings dialog) politely ignored
//   /U                 removes its own file and its uninstall entry
//   --frames DIR --seconds N --size WxH [--seed S] [--stats]
//                      plays headless on a recording clock and writes every frame as PNG
//   --inspect          lists its records and media table

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/uninstall_entry.h"
#include "formats/package_reader.h"
#include "platform/system/key_value_store.h"
#include "platform/system/screen_saver_integration.h"
#include "platform/system/system_paths.h"
#include "player/capture.h"
#include "player/player_modes.h"

namespace {

std::string ownPath() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

bool isUninstall(std::string_view argument) {
  return argument == "/U" || argument == "/u";
}

void complain(const std::string& text) {
  std::fprintf(stderr, "nimboss-player: %s\n", text.c_str());
}

// Removes this screen saver: its uninstall entry, its place as the current screen saver, and
// its own file, in that order, so a failure never leaves an entry for a file that is gone.
int uninstall(const std::string& running) {
  const SystemPaths paths = SystemPaths::fromEnvironment();
  KeyValueStore store = KeyValueStore::of(paths);
  // The entries name the file as it was installed, which may be through a symbolic link.
  const std::string self = installedPathOf(running, store);
  ScreenSaverIntegration integration(paths, store, ScreenSaverIntegration::detectXScreensaver());
  const std::string file = self.substr(self.rfind('/') + 1);
  const std::string key = std::string(kUninstallKeyPrefix) + file;

  if (Status forgotten = integration.forget(self); !forgotten) {
    complain(forgotten.message());
    return 1;
  }
  Result<std::optional<std::string>> name = store.value(key, "DisplayName");
  if (!name) {
    complain(name.message());
    return 1;
  }
  // Only this file's own entry goes; an entry of the same name that another installation
  // wrote for a different file is not ours to remove.
  Result<std::optional<std::string>> command = store.value(key, "UninstallString");
  if (command && *command && **command == self + " /U") {
    if (Status removed = store.deleteKey(key); !removed) {
      complain(removed.message());
      return 1;
    }
  }
  if (unlink(self.c_str()) != 0) {
    complain("cannot remove \"" + self + "\"");
    return 1;
  }
  std::printf("Removed the screen saver %s\n", self.c_str());
  return 0;
}

// The media of a screen saver of paths must still be where they were when it was made.
std::vector<std::string> missingMedia(const PackageReader& package) {
  std::vector<std::string> missing;
  if (package.form() != SettingsForm::Paths) return missing;
  const auto check = [&](const PackageItem& item) {
    if (access(item.path.c_str(), R_OK) != 0) missing.push_back(item.path);
  };
  if (package.background()) check(*package.background());
  for (const PackageItem& item : package.items()) check(item);
  return missing;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string self = ownPath();
  if (self.empty()) {
    complain("cannot find its own file");
    return 1;
  }
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!args.empty() && isUninstall(args.front())) return uninstall(self);

  Result<PackageReader> package = PackageReader::openScreenSaver(self);
  if (!package) {
    complain(package.message());
    return 1;
  }
  const std::vector<std::string> missing = missingMedia(*package);
  if (!args.empty() && args.front() == "--inspect") {
    const std::string listing = packageListing(*package);
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    for (const std::string& path : missing) std::printf("missing: %s\n", path.c_str());
    return missing.empty() ? 0 : 1;
  }
  for (const std::string& path : missing) complain("the media file \"" + path + "\" is missing");

  Result<PlayerRequest> request = parsePlayerArguments(args, std::getenv("XSCREENSAVER_WINDOW"));
  if (!request) {
    complain(request.message());
    std::fputs(kPlayerUsage, stderr);
    return 2;
  }
  return runPlayer(argc, argv, self, *package, *request);
}
