/*
 * Keeps the current-screen-saver record in the key store in step with the matching entry in
 * xscreensaver's settings file. makeCurrent writes the store record first, then edits the settings
 * file through XScreensaverConfig. forget removes the record only when it names the same saver,
 * then drops the entry. The settings file is read whole, edited in memory and replaced in one
 * step. Entries are found by the command xscreensaverCommand builds, so both methods must build it
 * the same way.
 */
#include "platform/system/screen_saver_integration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/system/atomic_file.h"
#include "platform/system/xscreensaver_config.h"

namespace {

std::string reason() {
  return std::strerror(errno);
}

// A missing file gives nullopt, which callers tell apart from an empty file. Any other failure of
// access falls through to the open, which reports it.
Result<std::optional<std::string>> readIfPresent(const std::string& file) {
  if (::access(file.c_str(), F_OK) != 0 && errno == ENOENT) return std::optional<std::string>();
  std::ifstream in(file, std::ios::binary);
  if (!in) return Failure{"Cannot read \"" + file + "\": " + reason()};
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return Failure{"Cannot read \"" + file + "\": " + reason()};
  return std::optional<std::string>(std::move(text));
}

// Writes beside the file and renames into place, so xscreensaver never reads half a file.
Status replaceFile(const std::string& file, const std::string& text) {
  if (Status written = replaceFileAtomically(file, text, 0644); !written) {
    return Failure{"Cannot write \"" + file + "\": " + written.message()};
  }
  return {};
}

}  // namespace

ScreenSaverIntegration::ScreenSaverIntegration(const SystemPaths& paths, KeyValueStore& store,
                                               XScreensaver installed)
    : paths_(paths), store_(store), installed_(installed) {}

ScreenSaverIntegration::XScreensaver ScreenSaverIntegration::detectXScreensaver() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return XScreensaver::NotInstalled;
  std::string rest = path;
  // Example: a PATH of /usr/bin::/bin checks /usr/bin, skips the empty entry and then checks /bin.
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string folder = rest.substr(0, colon);
    if (!folder.empty() && ::access((folder + "/xscreensaver").c_str(), X_OK) == 0) {
      return XScreensaver::Installed;
    }
    if (colon == std::string::npos) return XScreensaver::NotInstalled;
    rest = rest.substr(colon + 1);
  }
}

std::string ScreenSaverIntegration::xscreensaverCommand(const std::string& saver) {
  // Example: /a/it's becomes '/a/it'\''s' -root, where each quote closes the quoting, adds an
  // escaped quote and reopens it.
  std::string quoted = "'";
  for (const char c : saver) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "' -root";
}

Status ScreenSaverIntegration::makeCurrent(const std::string& saver, const std::string& name) {
  if (Status recorded = store_.setValue(kCurrentScreenSaverKey, kCurrentScreenSaverValue, saver);
      !recorded) {
    return recorded;
  }
  const std::string file = xscreensaverFile();
  Result<std::optional<std::string>> text = readIfPresent(file);
  if (!text) return text.status();
  // Without a settings file and without xscreensaver, recording the choice in the store is the
  // whole job.
  if (!*text && installed_ == XScreensaver::NotInstalled) return {};

  // A missing file starts from empty text, so the first entry creates the file.
  XScreensaverConfig config(text->value_or(std::string()));
  if (Status selected = config.selectProgram(name, xscreensaverCommand(saver)); !selected) {
    return selected;
  }
  if (Status folder = ensureFolder(paths_.homeFolder()); !folder) return folder;
  return replaceFile(file, config.text());
}

Status ScreenSaverIntegration::forget(const std::string& saver) {
  Result<std::optional<std::string>> current =
      store_.value(kCurrentScreenSaverKey, kCurrentScreenSaverValue);
  if (!current) return current.status();
  // The record may name the same file by another path (through a symbolic link).
  std::error_code different;
  // Passing an error code keeps equivalent from throwing; when either path is missing it gives
  // false.
  if (*current &&
      (**current == saver || std::filesystem::equivalent(**current, saver, different))) {
    if (Status removed = store_.deleteValue(kCurrentScreenSaverKey, kCurrentScreenSaverValue);
        !removed) {
      return removed;
    }
  }
  const std::string file = xscreensaverFile();
  Result<std::optional<std::string>> text = readIfPresent(file);
  if (!text) return text.status();
  if (!*text) return {};
  XScreensaverConfig config(**text);
  // When nothing was removed, nothing changed, so the file is not rewritten.
  if (!config.removeProgram(xscreensaverCommand(saver))) return {};
  return replaceFile(file, config.text());
}
