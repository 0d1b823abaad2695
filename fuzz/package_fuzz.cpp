// Fuzzes the reader of created screen savers: the ELF length that finds the settings after
// the player, and the settings and media table behind it. Every input is read twice, as a
// whole screen saver and as settings that start at byte 0, so neither part hides the other.
// Beyond not crashing: a package that opens lists the same counts it validated, its media lie
// end to end inside the pack, and every one of its records reads.

#include "formats/elf_image.h"
#include "formats/package_reader.h"
#include "fuzz/fuzz_support.h"

namespace {

void checkOpened(const PackageReader& package, std::uint64_t fileSize) {
  const std::size_t items = package.items().size();
  fuzz::require(items == static_cast<std::size_t>(package.imageCount()) +
                             static_cast<std::size_t>(package.musicCount()),
                "the media table holds the counted images and music");
  fuzz::require(
      package.recordCount() ==
          settingsRecordCount(package.imageCount(), package.musicCount(), package.phraseCount()),
      "the records are as many as the counts say");
  const bool packaged = package.form() == SettingsForm::Packaged;
  const std::uint64_t settingsEnd = package.packStart();
  fuzz::require(settingsEnd <= fileSize, "the settings lie inside the file");
  fuzz::require(fileSize == settingsEnd + (packaged ? package.packLength() : 0),
                "the file is exactly as long as the records say");
  if (packaged) {
    std::uint64_t offset = package.background() ? package.background()->length : 0;
    for (const PackageItem& item : package.items()) {
      fuzz::require(item.offset == offset, "the media lie end to end");
      offset += item.length;
    }
    fuzz::require(offset == package.packLength(), "the media fill the pack");
  }
  // Checked record by record: a phrase or a path may itself hold the listing's words for a
  // record that does not read.
  for (std::int64_t record = 1; record <= package.recordCount(); ++record) {
    const bool raw =
        record == kSettingsSelectedTransitions || record == kSettingsSelectedTextEffects;
    fuzz::require(raw ? package.raw(record).ok() : package.text(record).ok(),
                  "every record of an opened package reads");
  }
  fuzz::require(!packageListing(package).empty(), "an opened package lists its records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Result<std::uint64_t> program = elfImageLengthOf(bytes, "input");
  if (program) fuzz::require(*program <= size, "the program lies inside the file");
  if (Result<PackageReader> saver = PackageReader::screenSaverOfBytes(bytes, "input"); saver) {
    fuzz::require(program.ok() && saver->settingsStart() == *program,
                  "the settings start where the program ends");
    checkOpened(*saver, size);
  }
  if (Result<PackageReader> settings = PackageReader::ofBytes(bytes, "input", 0); settings) {
    checkOpened(*settings, size);
  }
  return 0;
}
