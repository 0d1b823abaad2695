/*
 * Reads command arguments and sets up the Qt application the commands need. ArgumentReader marks
 * each argument as used when an option, its value or a positional reads it. ok() then reports the
 * first error recorded or the first argument no call used, so it must come after every option and
 * positional has been read. jsonString quotes text for JSON output. ensureGuiApplication creates
 * one QGuiApplication, making a private runtime folder when the environment has none, and
 * releaseGuiApplication destroys it and removes that folder.
 */
#include "cli/arguments.h"

#include "platform/system/system_paths.h"

#include <QGuiApplication>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

ArgumentReader::ArgumentReader(const Arguments& args) : args_(args), used_(args.size(), false) {}

std::optional<std::string> ArgumentReader::positional() {
  for (std::size_t i = 0; i < args_.size(); ++i) {
    if (used_[i]) continue;
    if (args_[i].rfind("--", 0) == 0) continue;
    // Skip the value of an option that has not been asked for yet.
    if (i > 0 && !used_[i - 1] && args_[i - 1].rfind("--", 0) == 0) continue;
    used_[i] = true;
    return args_[i];
  }
  return std::nullopt;
}

namespace {
std::optional<long long> parseNumber(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

std::optional<long long> ArgumentReader::positionalNumber() {
  const std::optional<std::string> text = positional();
  if (!text) return std::nullopt;
  const auto value = parseNumber(*text);
  // Only the first error is kept; later ones leave error_ unchanged.
  if (!value && error_.empty()) error_ = "\"" + *text + "\" is not a number";
  return value;
}

std::optional<std::string> ArgumentReader::text(std::string_view option) {
  for (std::size_t i = 0; i < args_.size(); ++i) {
    // Only the first occurrence is read. A repeated option leaves its later copies unused, and
    // ok() reports them as unexpected.
    if (args_[i] != option) continue;
    used_[i] = true;
    // The option is already marked used, so ok() reports the missing value rather than an
    // unexpected argument.
    if (i + 1 >= args_.size()) {
      if (error_.empty()) error_ = std::string(option) + " needs a value";
      return std::nullopt;
    }
    used_[i + 1] = true;
    return args_[i + 1];
  }
  return std::nullopt;
}

std::optional<long long> ArgumentReader::number(std::string_view option) {
  const std::optional<std::string> value = text(option);
  if (!value) return std::nullopt;
  const auto parsed = parseNumber(*value);
  if (!parsed && error_.empty()) error_ = std::string(option) + " needs a number";
  return parsed;
}

// Every occurrence is marked, so a repeated flag is accepted.
bool ArgumentReader::flag(std::string_view option) {
  bool found = false;
  for (std::size_t i = 0; i < args_.size(); ++i) {
    if (args_[i] == option) {
      used_[i] = true;
      found = true;
    }
  }
  return found;
}

bool ArgumentReader::ok() {
  if (!error_.empty()) return false;
  for (std::size_t i = 0; i < args_.size(); ++i) {
    if (!used_[i]) {
      error_ = "unexpected argument \"" + args_[i] + "\"";
      return false;
    }
  }
  return true;
}

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

namespace {
// QGuiApplication keeps references to argc and argv, so they live in static storage that outlasts
// the application object.
int gArgc = 1;
char gName[] = "nimboss";
char* gArgv[] = {gName, nullptr};
std::unique_ptr<QGuiApplication> gApplication;
// The runtime folder made for Qt when the session has none; removed again at the end.
std::string gMadeRuntimeFolder;
}  // namespace

void ensureGuiApplication() {
  // A second call, or a call after some other Qt application exists, does nothing.
  if (QGuiApplication::instance() != nullptr) return;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt wants a private runtime folder; a headless run may have none.
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    const std::string temporary = SystemPaths::fromEnvironment().temporaryFolder();
    // mkdtemp replaces the trailing XXXXXX with unique characters and creates the folder with
    // owner-only access.
    std::string folder = temporary + "nimboss-runtime-XXXXXX";
    // Without a folder to hold it, Qt falls back to a shared one of its own and says so.
    if (!ensureFolder(temporary)) folder.clear();
    if (!folder.empty() && mkdtemp(folder.data()) != nullptr) {
      setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
      gMadeRuntimeFolder = folder;
    }
  }
  gApplication = std::make_unique<QGuiApplication>(gArgc, gArgv);
}

void releaseGuiApplication() {
  // The application is destroyed before the runtime folder it may be using is removed.
  gApplication.reset();
  // Only a folder this process made is removed; an XDG_RUNTIME_DIR that came from the environment
  // is left alone.
  if (gMadeRuntimeFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(gMadeRuntimeFolder, ignored);
  unsetenv("XDG_RUNTIME_DIR");
  gMadeRuntimeFolder.clear();
}
