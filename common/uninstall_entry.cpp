/*
 * Finds the path recorded in the uninstall entry named after self's file name, accepting it only
 * when the recorded command ends in " /U" and names self's file.
 */
#include "common/uninstall_entry.h"

#include <filesystem>
#include <string_view>

std::string installedPathOf(const std::string& self, const KeyValueStore& store) {
  constexpr std::string_view kUninstallArgument = " /U";
  // "/a/b/Foo" gives the key prefix followed by "Foo"; with no '/', rfind gives npos and npos + 1
  // wraps to 0, so the whole text is used.
  const std::string key = std::string(kUninstallKeyPrefix) + self.substr(self.rfind('/') + 1);
  const Result<std::optional<std::string>> command = store.value(key, "UninstallString");
  if (!command || !*command) return self;
  const std::string& text = **command;
  if (text.size() <= kUninstallArgument.size() ||
      text.compare(text.size() - kUninstallArgument.size(), kUninstallArgument.size(),
                   kUninstallArgument) != 0) {
    return self;
  }
  std::string recorded = text.substr(0, text.size() - kUninstallArgument.size());
  std::error_code error;
  // The error_code form of equivalent does not throw and gives false on an error.
  if (recorded == self || std::filesystem::equivalent(recorded, self, error)) return recorded;
  return self;
}
