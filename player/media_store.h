#pragma once

// MediaStore: the bytes of one picture or song of a created screen saver — from the media pack
// at the end of the screen saver's own file, or, in a screen saver of paths, from the file the
// entry names. Nothing is written to disk and nothing is kept: each call reads what it is
// asked for.

#include <cstdint>
#include <string>

#include "formats/package_reader.h"
#include "platform/system/result.h"

class MediaStore {
 public:
  // `file` is the screen saver; `packStart` where its pack starts (unused for paths).
  MediaStore(std::string file, SettingsForm form, std::uint64_t packStart);
  static MediaStore of(const std::string& file, const PackageReader& package) {
    return MediaStore(file, package.form(), package.packStart());
  }

  Result<std::string> bytes(const PackageItem& item) const;

  // Where a packed item's bytes lie in the screen saver's file, once it is known that the file
  // holds all of them; a caller can then read them as it needs them.
  struct Part {
    std::string file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
  };
  Result<Part> part(const PackageItem& item) const;
  // Where the item is, for messages: its path, or its place in the pack.
  std::string describe(const PackageItem& item) const;

 private:
  std::string file_;
  SettingsForm form_;
  std::uint64_t packStart_;
};
