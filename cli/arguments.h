#pragma once

// Small helpers shared by the commands: reading "--name value" options and positional
// arguments, JSON text, and the Qt application that text drawing and picture decoding need.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

class ArgumentReader {
 public:
  explicit ArgumentReader(const Arguments& args);

  // The next argument that is not an option (nor an option's value).
  std::optional<std::string> positional();
  std::optional<long long> positionalNumber();
  std::optional<std::string> text(std::string_view option);
  std::optional<long long> number(std::string_view option);
  bool flag(std::string_view option);

  // False when an option lacked its value, a number was malformed, or (once every option was
  // asked for) an argument was left that no one asked for.
  bool ok();
  const std::string& error() const { return error_; }

 private:
  std::vector<std::string> args_;
  std::vector<bool> used_;
  std::string error_;
};

std::string jsonString(std::string_view text);

// Creates the application object once (offscreen when no platform is chosen); main() releases
// it after the command has run.
void ensureGuiApplication();
void releaseGuiApplication();
