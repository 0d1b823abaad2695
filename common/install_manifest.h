#pragma once

// InstallManifest: the list of what an installation made, written by the installer into the
// installation folder as its last step and read by the uninstaller, which removes nothing that
// is not on it. Each file is listed with its size and SHA-256 digest, so a file changed since
// it was installed is told apart; each folder is listed only when the installer created it.
// Paths inside the installation are relative to it; what was made outside (launchers, the menu
// folder) is listed by absolute path. The payload beside the installer carries a list in the
// same form (without an installation folder) that the installer checks before copying.
// This file only reads, writes and fingerprints; deciding what to remove is the uninstaller's.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/result.h"

// The manifest's name in the installation folder.
inline constexpr const char* kInstallManifestFile = "UnQVXT.manifest";

struct ManifestEntry {
  enum class Kind { File, Folder };
  Kind kind = Kind::File;
  // Relative to the installation folder ('/' between folders), or absolute outside it.
  std::string path;
  std::uint64_t size = 0;  // files only
  std::string sha256;      // files only: 64 lower-case hexadecimal digits

  bool outside() const { return !path.empty() && path.front() == '/'; }
};

struct InstallManifest {
  // The installation folder as the installer resolved it (no links), ending in '/'; empty in
  // the payload's list.
  std::string folder;
  // Whether the installer created the installation folder itself.
  bool folderCreated = false;
  std::vector<ManifestEntry> entries;

  // The entry of exactly `path` (names compare case-sensitively), or nullptr.
  const ManifestEntry* find(std::string_view path) const;
};

// The manifest as stored: one line per entry, paths escaped so each stays on its line.
std::string manifestText(const InstallManifest& manifest);

// Reads a stored manifest. Refuses anything it does not understand whole: an unknown line, a
// path with an empty, "." or ".." component, a digest that is not 64 hexadecimal digits.
Result<InstallManifest> parseManifest(std::string_view text);

// The size and digest of a regular file.
struct Fingerprint {
  std::uint64_t size = 0;
  std::string sha256;

  bool operator==(const Fingerprint&) const = default;
};

// The fingerprint of the regular file `name` in the open folder `folder` (AT_FDCWD: `name` is
// a path), never through a symbolic link in its last component. Fails for anything but a
// regular file.
Result<Fingerprint> fingerprintAt(int folder, const std::string& name);

// `path` as the system resolves it (every link followed), ending in '/' when it names a
// folder; "" when it does not exist.
std::string canonicalFolder(const std::string& path);
