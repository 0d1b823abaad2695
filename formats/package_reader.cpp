/*
 * Reads the data that follows an ELF program, whether in a file or in bytes held in memory, as
 * fixed-size settings records, and checks all of it before handing out a PackageReader. The four
 * entry points differ only in where the bytes come from and whether the program length is measured
 * or given; all of them end in read, which builds the reader and runs check. check reads the
 * counts, derives the record count, decides between the packaged and the paths form, and fills
 * background_ and items_, recomputing offsets from the lengths. packageListing prints what a
 * checked reader holds.
 */
#include "formats/package_reader.h"

#include <charconv>

#include "formats/decimal_text.h"
#include "formats/elf_image.h"

namespace {

// Accepts only a whole string of decimal digits: from_chars takes no sign or space for an unsigned
// value, and the end check rejects trailing text, so "12x" and "" give nullopt, as does a value
// beyond 64 bits.
std::optional<std::uint64_t> parseLength(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits a packaged entry into its three extension characters and its length.
std::optional<PackageItem> packagedItem(const std::string& entry) {
  // Steps over three UTF-8 characters, each a lead byte plus its continuation bytes, so "jpg1000"
  // splits into "jpg" and 1000; an entry of three characters or fewer leaves an empty length,
  // which fails.
  std::size_t split = 0;
  for (int characters = 0; characters < 3 && split < entry.size(); ++characters) {
    ++split;
    while (split < entry.size() && (static_cast<unsigned char>(entry[split]) & 0xC0) == 0x80) {
      ++split;
    }
  }
  const std::optional<std::uint64_t> length = parseLength(std::string_view(entry).substr(split));
  if (!length) return std::nullopt;
  PackageItem item;
  item.entry = entry;
  item.extension = entry.substr(0, split);
  item.length = *length;
  return item;
}

}  // namespace

Result<PackageReader> PackageReader::openScreenSaver(const std::string& path) {
  Result<std::uint64_t> programLength = elfImageLength(path);
  if (!programLength) return Failure{programLength.message()};
  return open(path, *programLength);
}

Result<PackageReader> PackageReader::open(const std::string& path, std::uint64_t start) {
  return read(RecordFileReader::open(path, start), path, start);
}

Result<PackageReader> PackageReader::screenSaverOfBytes(std::string bytes,
                                                        const std::string& name) {
  Result<std::uint64_t> programLength = elfImageLengthOf(bytes, name);
  if (!programLength) return Failure{programLength.message()};
  return ofBytes(std::move(bytes), name, *programLength);
}

Result<PackageReader> PackageReader::ofBytes(std::string bytes, const std::string& name,
                                             std::uint64_t start) {
  return read(RecordFileReader::ofBytes(std::move(bytes), name, start), name, start);
}

Result<PackageReader> PackageReader::read(Result<RecordFileReader> records, const std::string& name,
                                          std::uint64_t start) {
  if (!records) return Failure{records.message()};
  // The record reader holds only what follows start, so adding start gives the size the whole file
  // must have.
  const std::uint64_t fileSize = start + records->dataBytes();
  PackageReader reader(std::move(records).value(), start);
  if (Status checked = reader.check(fileSize); !checked) {
    return Failure{"\"" + name + "\" holds no whole screen-saver data after byte " +
                   decimalText(static_cast<std::int64_t>(start)) + ": " + checked.message()};
  }
  return reader;
}

Status PackageReader::check(std::uint64_t fileSize) {
  // An empty tail means the program was found but no settings follow it.
  if (records_.dataBytes() == 0) return Failure{"there is nothing after the program"};
  const auto text = [&](std::int64_t record) -> Result<std::string> {
    Result<std::string> value = records_.text(record);
    if (!value) return Failure{value.message()};
    return value;
  };
  // Reads a record as a decimal number of at least min: phrases need one or more, while images and
  // music may be zero.
  const auto count = [&](std::int64_t record, const char* what,
                         std::int32_t min) -> Result<std::int32_t> {
    Result<std::string> value = text(record);
    if (!value) return Failure{value.message()};
    const std::optional<std::int32_t> number = parseDecimal(*value);
    if (!number || *number < min) {
      return Failure{"record " + decimalText(record) + " (" + what + ") holds \"" + *value + "\""};
    }
    return *number;
  };

  Result<std::string> version = text(kSettingsVersion);
  if (!version) return version.status();
  if (*version != kPackageVersion) {
    return Failure{"record 1 holds \"" + printableText(*version) + "\", not \"" + kPackageVersion +
                   "\""};
  }
  Result<std::int32_t> n = count(kSettingsImageCount, "the number of images", 0);
  if (!n) return n.status();
  Result<std::int32_t> m = count(kSettingsMusicCount, "the number of music files", 0);
  if (!m) return m.status();
  Result<std::int32_t> p = count(kSettingsPhraseCount, "the number of phrases", 1);
  if (!p) return p.status();
  imageCount_ = *n;
  musicCount_ = *m;
  phraseCount_ = *p;
  const std::int64_t items = std::int64_t{*n} + *m;
  // The record count depends on all three counts, so no record past the fixed ones can be located
  // before these are read.
  recordCount_ = settingsRecordCount(*n, *m, *p);

  Result<std::string> lastEntry = text(kSettingsLastEntry);
  if (!lastEntry) return lastEntry.status();
  // Record 3 must name the last media entry's record, kSettingsMediaBase + items; with 2 images
  // and 1 music file that is the base plus 3.
  if (*lastEntry != decimalText(kSettingsMediaBase + items)) {
    return Failure{"record 3 holds \"" + printableText(*lastEntry) + "\", not " +
                   decimalText(kSettingsMediaBase + items)};
  }
  const std::uint64_t settingsBytes = std::uint64_t(recordCount_) * kRecordBytes;
  // This check comes before the options and media records, which lie past the fixed records and
  // need the settings to be fully present.
  if (records_.dataBytes() < settingsBytes) {
    return Failure{"the settings need " + decimalText(recordCount_) + " records but only " +
                   decimalText(static_cast<std::int64_t>(records_.dataBytes())) +
                   " bytes follow the program"};
  }

  if (Status options = checkSettingsOptions(
          [&](std::int64_t record) {
            // The two selection records are handed over through raw, and every other record
            // through text.
            const bool raw =
                record == kSettingsSelectedTransitions || record == kSettingsSelectedTextEffects;
            return raw ? records_.raw(record) : records_.text(record);
          },
          *n, *m, *p);
      !options) {
    return options;
  }

  Result<std::string> packText = text(kSettingsPackLength);
  if (!packText) return packText.status();
  const std::optional<std::uint64_t> pack = parseLength(*packText);
  if (!pack) return Failure{"record 2 holds \"" + printableText(*packText) + "\""};
  packLength_ = *pack;
  // A pack of 0 bytes is written as "0" too; offset records tell a packaged file from one of
  // paths, which has none.
  form_ = SettingsForm::Paths;
  // With no items nothing tells the two forms apart, so a zero pack is then read as paths.
  if (*pack != 0) {
    form_ = SettingsForm::Packaged;
  } else if (items > 0) {
    Result<std::string> firstOffset = text(kSettingsMediaBase + items + 1);
    if (!firstOffset) return firstOffset.status();
    if (!firstOffset->empty()) form_ = SettingsForm::Packaged;
  }
  // Only the packaged form carries the pack after the settings, so a file of paths must end right
  // at its last record, and any extra or missing byte fails.
  const std::uint64_t expected =
      start_ + settingsBytes + (form_ == SettingsForm::Packaged ? packLength_ : 0);
  if (fileSize != expected) {
    return Failure{"the file is " + decimalText(static_cast<std::int64_t>(fileSize)) +
                   " bytes long, but its records say " +
                   decimalText(static_cast<std::int64_t>(expected))};
  }

  // In the paths form an entry is the file's path and has no length or offset; in the packaged
  // form it must split into an extension and a length.
  const auto itemOf = [&](const std::string& entry, std::int64_t record) -> Result<PackageItem> {
    if (form_ == SettingsForm::Paths) {
      PackageItem item;
      item.entry = entry;
      item.path = entry;
      return item;
    }
    std::optional<PackageItem> item = packagedItem(entry);
    if (!item) {
      return Failure{"record " + decimalText(record) + " holds \"" + printableText(entry) +
                     "\", which is not a media entry"};
    }
    return *item;
  };

  std::uint64_t offset = 0;
  Result<std::string> kind = text(kSettingsBackgroundKind);
  if (!kind) return kind.status();
  // Kind "3" is the only kind that adds a background entry, and in the packaged form its bytes
  // open the pack, so the items start after it.
  if (*kind == "3") {
    Result<std::string> entry = text(kSettingsBackgroundPicture);
    if (!entry) return entry.status();
    Result<PackageItem> item = itemOf(*entry, kSettingsBackgroundPicture);
    if (!item) return item.status();
    background_ = *item;
    if (form_ == SettingsForm::Packaged) offset = item->length;
  }
  for (std::int64_t l = 1; l <= items; ++l) {
    Result<std::string> entry = text(kSettingsMediaBase + l);
    if (!entry) return entry.status();
    Result<PackageItem> item = itemOf(*entry, kSettingsMediaBase + l);
    if (!item) return item.status();
    if (form_ == SettingsForm::Packaged) {
      // The offset records follow the entries, one per item: item l's offset is held in record
      // kSettingsMediaBase + items + l.
      const std::int64_t record = kSettingsMediaBase + items + l;
      Result<std::string> stored = text(record);
      if (!stored) return stored.status();
      // Each stored offset must equal the sum of the lengths before it, and one that does not
      // parse compares as nullopt and fails too; with a 100-byte background and items of 10 and
      // 20, they must read 100 and 110.
      if (parseLength(*stored) != offset) {
        return Failure{"record " + decimalText(record) + " holds offset \"" +
                       printableText(*stored) + "\", but the items before it end at " +
                       decimalText(static_cast<std::int64_t>(offset))};
      }
      item.value().offset = offset;
      offset += item->length;
    }
    items_.push_back(*item);
  }
  // The lengths must also fill the pack exactly, so no bytes are left over after the last item.
  if (form_ == SettingsForm::Packaged && offset != packLength_) {
    return Failure{"the media entries add up to " + decimalText(static_cast<std::int64_t>(offset)) +
                   " bytes, but record 2 says " +
                   decimalText(static_cast<std::int64_t>(packLength_))};
  }
  if (form_ == SettingsForm::Paths) {
    // A file of paths has no offsets: their records stay empty.
    for (std::int64_t l = 1; l <= items; ++l) {
      const std::int64_t record = kSettingsMediaBase + items + l;
      Result<std::string> stored = text(record);
      if (!stored) return stored.status();
      if (!stored->empty()) {
        return Failure{"record " + decimalText(record) + " holds \"" + printableText(*stored) +
                       "\", but a screen saver of paths has no offsets"};
      }
    }
  }
  return {};
}

std::string packageListing(const PackageReader& package) {
  const bool packaged = package.form() == SettingsForm::Packaged;
  std::string out;
  // The program occupies everything before the settings, so its length equals settingsStart().
  out += "program: " + decimalText(static_cast<std::int64_t>(package.settingsStart())) + " bytes\n";
  out += "settings: " + decimalText(package.recordCount()) + " records from byte " +
         decimalText(static_cast<std::int64_t>(package.settingsStart())) + "\n";
  out += std::string("form: ") + (packaged ? "packaged" : "paths") + "\n";
  // Walks every settings record, including ones that check never parses; an unreadable record is
  // shown on its own line instead of ending the listing.
  for (std::int64_t record = 1; record <= package.recordCount(); ++record) {
    const bool raw =
        record == kSettingsSelectedTransitions || record == kSettingsSelectedTextEffects;
    Result<std::string> value = raw ? package.raw(record) : package.text(record);
    out += decimalText(record) + ": ";
    if (!value) {
      out += "(unreadable: " + value.message() + ")\n";
    } else {
      // Appended piece by piece: GCC 12 at -O3 sees an impossible overlapping copy in
      // "literal" + std::string here and stops the build with -Werror=restrict.
      if (raw) out += '"';
      out += printableText(*value);
      out += raw ? "\"\n" : "\n";
    }
  }
  if (packaged) {
    out += "pack: " + decimalText(static_cast<std::int64_t>(package.packLength())) +
           " bytes from byte " + decimalText(static_cast<std::int64_t>(package.packStart())) + "\n";
  }
  // Packaged items show where they lie in the pack; items of the paths form show only their path.
  const auto line = [&](const std::string& name, const PackageItem& item) {
    if (packaged) {
      out += name + ": offset " + decimalText(static_cast<std::int64_t>(item.offset)) + " length " +
             decimalText(static_cast<std::int64_t>(item.length)) + " (" +
             printableText(item.extension) + ")\n";
    } else {
      out += name + ": " + printableText(item.path) + "\n";
    }
  };
  if (package.background()) line("background", *package.background());
  for (std::size_t l = 0; l < package.items().size(); ++l) {
    const auto number = static_cast<std::int64_t>(l + 1);
    // Items are numbered from 1: the first imageCount are images and the rest are music, numbered
    // again from 1, so with 2 images item 3 prints as music 1.
    const std::string name = number <= package.imageCount()
                                 ? "image " + decimalText(number)
                                 : "music " + decimalText(number - package.imageCount());
    line(name, package.items()[l]);
  }
  return out;
}
