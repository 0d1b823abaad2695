#pragma once

// KeyValueStore: the product's stand-in for the system registry — named keys with
// Windows-like paths ("Software\Microsoft\Windows\CurrentVersion\UnInstall\Sea.Scr"), each
// holding named string values, kept in one text file under the store folder. Keys and value
// names compare without regard to ASCII case, as the registry's do. Every change reads the
// file, changes it and writes it back beside itself and renames it into place, under a lock,
// so a crash or a second program never leaves half a store. It knows nothing of what the
// keys mean.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/result.h"

class SystemPaths;

class KeyValueStore {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;  // name, data

  // The store in `file` (which need not exist yet; its folder is created on the first write).
  explicit KeyValueStore(std::string file);
  // The product's store: "keys" in the store folder.
  static KeyValueStore of(const SystemPaths& paths);

  const std::string& file() const { return file_; }

  // Creates `key` when missing and sets each value, all in one write.
  Status setValues(const std::string& key, const Values& values);
  Status setValue(const std::string& key, const std::string& name, const std::string& data);
  // The data of one value; nullopt when the key or the value does not exist.
  Result<std::optional<std::string>> value(const std::string& key, const std::string& name) const;
  // The values of `key` in the order they were first set; nullopt when the key does not exist.
  Result<std::optional<Values>> values(const std::string& key) const;
  // Removes `key` with its values. Removing a missing key succeeds.
  Status deleteKey(const std::string& key);
  // Removes one value; a missing value or key succeeds.
  Status deleteValue(const std::string& key, const std::string& name);

 private:
  std::string file_;
};
