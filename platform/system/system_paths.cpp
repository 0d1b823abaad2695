/*
 * Works out every folder location once. fromEnvironment() copies the process environment into an
 * Environment, takes HOME from the password database when it is unset or relative, and makes
 * NIMBOSS_ROOT absolute. It then hands that map to the overload that derives each folder. The
 * overload either places everything but the program folder below NIMBOSS_ROOT, or follows the XDG
 * variables with their fallbacks, reading user-dirs.dirs only for the desktop. Every stored folder
 * passes through withSlash, so callers can append names directly; ensureFolder is the only part
 * that creates anything.
 */
#include "platform/system/system_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// Gives a folder exactly one trailing '/': "/a" becomes "/a/", "/a/" stays, and an empty name
// becomes "./".
std::string withSlash(std::string folder) {
  if (folder.empty()) return "./";
  if (folder.back() != '/') folder += '/';
  return folder;
}

// An unset variable and one set to "" both come back as "", so callers cannot tell them apart.
std::string variable(const Environment& environment, const std::string& name) {
  const auto found = environment.variables.find(name);
  return found == environment.variables.end() ? std::string() : found->second;
}

// The XDG rules treat an unset, empty or relative value as absent.
std::string absoluteVariable(const Environment& environment, const std::string& name) {
  std::string value = variable(environment, name);
  if (value.empty() || value.front() != '/') return {};
  return value;
}

// The desktop entry of "user-dirs.dirs", read the way the desktop's own lookup reads it: a
// line XDG_DESKTOP_DIR="..." whose value is absolute or starts with $HOME, backslash escapes
// the next character, and the last such line wins. Returns "" when there is none.
std::string desktopFromUserDirs(const std::string& configFolder, const std::string& home) {
  // A missing or unreadable file counts the same as having no entry.
  std::ifstream in(configFolder + "user-dirs.dirs");
  if (!in) return {};
  static constexpr std::string_view kKey = "XDG_DESKTOP_DIR";
  std::string found;
  std::string line;
  while (std::getline(in, line)) {
    std::size_t at = line.find_first_not_of(" \t");
    // Leading blanks are skipped and the key must follow at once; a longer name such as
    // "XDG_DESKTOP_DIRX" passes here but fails the '=' test next.
    if (at == std::string::npos || line.compare(at, kKey.size(), kKey) != 0) continue;
    at = line.find_first_not_of(" \t", at + kKey.size());
    if (at == std::string::npos || line[at] != '=') continue;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line[at] != '"') continue;
    ++at;
    bool relativeToHome = false;
    // "$HOME" counts only as a whole word: "$HOME/Desktop" and a bare "$HOME" qualify, "$HOMEDIR"
    // does not; any other value must start with '/'.
    if (line.compare(at, 5, "$HOME") == 0 &&
        (at + 5 == line.size() || line[at + 5] == '/' || line[at + 5] == '"')) {
      relativeToHome = true;
      at += 5;
    } else if (at >= line.size() || line[at] != '/') {
      continue;
    }
    std::string value;
    bool closed = false;
    // Copies up to the closing quote, taking the character after a backslash literally; a
    // backslash that ends the line is kept as itself.
    for (; at < line.size(); ++at) {
      if (line[at] == '"') {
        closed = true;
        break;
      }
      if (line[at] == '\\' && at + 1 < line.size()) ++at;
      value += line[at];
    }
    if (!closed) continue;
    if (relativeToHome) {
      // home ends in '/', and the rest of the value starts with one (or is empty).
      value = home.substr(0, home.size() - 1) + value;
    }
    // Each later matching line overwrites the earlier result.
    found = withSlash(value);
  }
  return found;
}

std::string folderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  // An empty or slash-less path, as when runningExecutable() fails, gives "./"; "/usr/bin/prog"
  // gives "/usr/bin/".
  if (slash == std::string::npos) return "./";
  return file.substr(0, slash + 1);
}

std::string passwordHome() {
  // getpwuid_r stores the entry's strings in this buffer; when they need more room the call fails
  // and the home is reported as unknown.
  std::vector<char> buffer(4096);
  passwd entry{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 ||
      result == nullptr || result->pw_dir == nullptr) {
    return {};
  }
  return result->pw_dir;
}

}  // namespace

SystemPaths SystemPaths::fromEnvironment() {
  Environment environment;
  // The split is at the first '=', so values may hold '='; entries without '=' are dropped, and
  // emplace keeps the first of duplicate names.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    environment.variables.emplace(text.substr(0, equals), text.substr(equals + 1));
  }
  environment.executablePath = runningExecutable();

  // The password database is consulted only when HOME is unset, empty or relative.
  if (absoluteVariable(environment, "HOME").empty()) {
    const std::string home = passwordHome();
    if (!home.empty()) environment.variables["HOME"] = home;
  }
  // A relative root would move with the working folder; pin it down now.
  std::string& root = environment.variables["NIMBOSS_ROOT"];
  if (!root.empty() && root.front() != '/') {
    std::error_code ignored;
    root = std::filesystem::absolute(root, ignored).string();
  }
  return fromEnvironment(environment);
}

SystemPaths SystemPaths::fromEnvironment(const Environment& environment) {
  SystemPaths paths;
  // A packaged installation keeps its programs where the user cannot write; its launcher names
  // a per-user program folder for the files the editor writes beside itself.
  const std::string programFolder = absoluteVariable(environment, "NIMBOSS_PROGRAM_FOLDER");
  // A relative NIMBOSS_PROGRAM_FOLDER is ignored like the XDG values, and the executable's folder
  // is used.
  paths.programFolder_ =
      programFolder.empty() ? folderOf(environment.executablePath) : withSlash(programFolder);

  const std::string root = variable(environment, "NIMBOSS_ROOT");
  // Under a root, HOME, XDG and TMPDIR are not looked at; root "/r" gives "/r/home/.config/",
  // "/r/tmp/" and "/r/run/".
  if (!root.empty()) {
    const std::string base = withSlash(root);
    paths.homeFolder_ = base + "home/";
    paths.configFolder_ = paths.homeFolder_ + ".config/";
    paths.dataFolder_ = paths.homeFolder_ + ".local/share/";
    paths.desktopFolder_ = paths.homeFolder_ + "Desktop/";
    paths.temporaryFolder_ = base + "tmp/";
    paths.runtimeFolder_ = base + "run/";
  } else {
    const std::string home = absoluteVariable(environment, "HOME");
    // Without a usable HOME the home is "/", so the defaults become "/.config/" and so on.
    paths.homeFolder_ = home.empty() ? "/" : withSlash(home);

    const std::string config = absoluteVariable(environment, "XDG_CONFIG_HOME");
    paths.configFolder_ = config.empty() ? paths.homeFolder_ + ".config/" : withSlash(config);
    const std::string data = absoluteVariable(environment, "XDG_DATA_HOME");
    paths.dataFolder_ = data.empty() ? paths.homeFolder_ + ".local/share/" : withSlash(data);

    const std::string temporary = absoluteVariable(environment, "TMPDIR");
    paths.temporaryFolder_ = temporary.empty() ? "/tmp/" : withSlash(temporary);
    const std::string runtime = absoluteVariable(environment, "XDG_RUNTIME_DIR");
    // Set after the temporary folder, which it falls back to.
    paths.runtimeFolder_ = runtime.empty() ? paths.temporaryFolder_ : withSlash(runtime);

    std::string desktop = absoluteVariable(environment, "XDG_DESKTOP_DIR");
    // The configuration folder has to be known first, as user-dirs.dirs is read from it.
    if (desktop.empty()) desktop = desktopFromUserDirs(paths.configFolder_, paths.homeFolder_);
    paths.desktopFolder_ = desktop.empty() ? paths.homeFolder_ + "Desktop/" : withSlash(desktop);
  }
  // These three follow from the config and data folders in both branches, so under a root they lie
  // below it as well.
  paths.storeFolder_ = paths.configFolder_ + "nimboss/";
  paths.systemFolder_ = paths.dataFolder_ + "nimboss/screensavers/";
  paths.programsMenuFolder_ = paths.dataFolder_ + "applications/";
  return paths;
}

SystemPaths SystemPaths::withProgramFolder(std::string folder) const {
  SystemPaths copy = *this;
  copy.programFolder_ = withSlash(std::move(folder));
  return copy;
}

std::string runningExecutable() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

Status ensureFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Failure{"Cannot create the folder \"" + folder + "\": " + error.message()};
  if (!std::filesystem::is_directory(folder, error)) {
    return Failure{"\"" + folder + "\" exists but is not a folder"};
  }
  return Status::success();
}
