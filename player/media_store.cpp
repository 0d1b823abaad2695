/*
 * Reads one item's bytes afresh on each call, either from the file its path names or from the
 * screen saver's file at packStart_ plus the item's offset. part only checks a packed item's range
 * against the file size, and describe supplies the wording of both methods' errors.
 */
#include "player/media_store.h"

#include <filesystem>
#include <fstream>
#include <limits>

MediaStore::MediaStore(std::string file, SettingsForm form, std::uint64_t packStart)
    : file_(std::move(file)), form_(form), packStart_(packStart) {}

Result<std::string> MediaStore::bytes(const PackageItem& item) const {
  if (form_ == SettingsForm::Paths) {
    std::ifstream in(item.path, std::ios::binary);
    if (!in) return Failure{"cannot open \"" + item.path + "\""};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only bad() is tested, because reading to the end sets eof and fail as a matter of course.
    if (in.bad()) return Failure{"cannot read \"" + item.path + "\""};
    return bytes;
  }
  // Guards the casts to streamsize and size_t below.
  if (item.length > static_cast<std::uint64_t>(std::numeric_limits<std::streamsize>::max())) {
    return Failure{describe(item) + " is too large"};
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in) return Failure{"cannot open \"" + file_ + "\""};
  in.seekg(static_cast<std::streamoff>(packStart_ + item.offset));
  std::string bytes(static_cast<std::size_t>(item.length), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(item.length));
  // A seek past the end or a truncated pack leaves fewer bytes read than the length, and that
  // fails here.
  if (static_cast<std::uint64_t>(in.gcount()) != item.length) {
    return Failure{"cannot read " + describe(item)};
  }
  return bytes;
}

Result<MediaStore::Part> MediaStore::part(const PackageItem& item) const {
  if (form_ == SettingsForm::Paths) return Failure{describe(item) + " is not packed"};
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  if (error) return Failure{"cannot open \"" + file_ + "\""};
  const std::uint64_t start = packStart_ + item.offset;
  // The first test catches an offset that wraps the sum. The last is a subtraction so it cannot
  // overflow: a 1000-byte file with a start of 900 allows at most 100 bytes.
  if (start < packStart_ || start > size || item.length > size - start) {
    return Failure{"cannot read " + describe(item)};
  }
  return Part{file_, start, item.length};
}

std::string MediaStore::describe(const PackageItem& item) const {
  if (form_ == SettingsForm::Paths) return "\"" + item.path + "\"";
  return "the " + item.extension + " file at byte " + std::to_string(item.offset) +
         " of the media pack";
}
