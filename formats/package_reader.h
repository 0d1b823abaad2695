#pragma once

// PackageReader: reads what a created screen saver carries after the player — the settings
// record file and, in a packaged screen saver, the media pack — and checks that it is whole:
// the version, the counts, the media entries and offsets, that the file is exactly as long as
// they say, and that every other record holds a value the editor writes there (the option
// checks of checkSettingsOptions: ranges, flags, selections, captions, positions, masks,
// phrases, and empty records where nothing is written). A package that opens can therefore be
// played record by record without further checks. The player and the command-line tool's
// inspect both read through it. It reads records on demand and never loads the media bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/record_file.h"
#include "formats/settings_records.h"
#include "platform/system/result.h"

// One file in a created screen saver. Packaged: its extension and where its bytes lie in the
// pack; paths (install mode): the full path of the file it refers to.
struct PackageItem {
  std::string entry;      // the record as written
  std::string extension;  // packaged: the three characters before the length
  std::string path;       // paths: the full path
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

class PackageReader {
 public:
  // Opens a created screen saver: the settings start right after the ELF program at its start.
  // Fails, naming the first record that is not as the editor writes it, when anything is off.
  static Result<PackageReader> openScreenSaver(const std::string& path);
  // Opens the settings that start at byte `start` of `path` (the pack, if any, follows them).
  static Result<PackageReader> open(const std::string& path, std::uint64_t start);
  // The same two for a screen saver whose bytes are already in memory; `name` stands for the
  // file in messages.
  static Result<PackageReader> screenSaverOfBytes(std::string bytes, const std::string& name);
  static Result<PackageReader> ofBytes(std::string bytes, const std::string& name,
                                       std::uint64_t start);

  std::uint64_t settingsStart() const { return start_; }
  std::int64_t recordCount() const { return recordCount_; }
  SettingsForm form() const { return form_; }
  std::int32_t imageCount() const { return imageCount_; }
  std::int32_t musicCount() const { return musicCount_; }
  std::int32_t phraseCount() const { return phraseCount_; }
  // Packaged: where the pack starts in the file and how long it is.
  std::uint64_t packStart() const { return start_ + std::uint64_t(recordCount_) * kRecordBytes; }
  std::uint64_t packLength() const { return packLength_; }

  // The background picture (only for a picture background), then the media items in order.
  const std::optional<PackageItem>& background() const { return background_; }
  const std::vector<PackageItem>& items() const { return items_; }

  // The records as stored.
  Result<std::string> text(std::int64_t record) const { return records_.text(record); }
  Result<std::string> raw(std::int64_t record) const { return records_.raw(record); }

 private:
  PackageReader(RecordFileReader records, std::uint64_t start)
      : records_(std::move(records)), start_(start) {}
  static Result<PackageReader> read(Result<RecordFileReader> records, const std::string& name,
                                    std::uint64_t start);
  Status check(std::uint64_t fileSize);

  RecordFileReader records_;
  std::uint64_t start_ = 0;
  std::int64_t recordCount_ = 0;
  SettingsForm form_ = SettingsForm::Packaged;
  std::int32_t imageCount_ = 0;
  std::int32_t musicCount_ = 0;
  std::int32_t phraseCount_ = 0;
  std::uint64_t packLength_ = 0;
  std::optional<PackageItem> background_;
  std::vector<PackageItem> items_;
};

// Every record and the media table of a created screen saver, one line each, as the
// command-line tool's inspect and the player's --inspect print them.
std::string packageListing(const PackageReader& package);
