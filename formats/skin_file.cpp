/*
 * Reads and writes skin files. Both readers go through readIndex, which takes its records from a
 * source: textRecord over bytes in memory, or a RecordFileReader for a path. It fills a SkinIndex
 * whose numbers stay text. An entry is found by name without regard to ASCII case, and
 * skinEntrySpan turns H, the entry's offset and its size into a span checked against the file
 * size. skinEntryBytes and readSkinEntry then return the bytes in that span. packSkin builds the
 * same layout: the directory records, then every entry's bytes back to back.
 */
#include "formats/skin_file.h"

#include <cstdio>
#include <functional>
#include <limits>

#include "formats/decimal_text.h"
#include "formats/picture_button_id.h"
#include "formats/record_file.h"

namespace {

// The text of record `record` (from 1) of a record file held in memory: the empty text beyond
// the end, as a record file reads.
Result<std::string> textRecord(std::string_view bytes, std::int64_t record) {
  // Record r starts at (r - 1) × kRecordBytes. A record number below 1 also reads as the empty
  // text. A record holds a two-byte little-endian length followed by that many bytes of text.
  const std::uint64_t start = static_cast<std::uint64_t>(record - 1) * kRecordBytes;
  if (record < 1 || start >= bytes.size()) return std::string();
  const std::string_view r = bytes.substr(start, kRecordBytes);
  const std::string where = "record " + std::to_string(record);
  // Only a last, partial record can be shorter than the two length bytes.
  if (r.size() < 2) return Failure{where + " is cut short"};
  const unsigned count = static_cast<unsigned char>(r[0]) |
                         (static_cast<unsigned>(static_cast<unsigned char>(r[1])) << 8);
  if (count > kMaxRecordTextBytes) {
    return Failure{where + " claims " + std::to_string(count) +
                   " bytes of text; a record holds at most 126"};
  }
  // The claimed text runs past the bytes of a partial last record.
  if (2 + count > r.size()) return Failure{where + " is cut short"};
  return std::string(r.substr(2, count));
}

using RecordSource = std::function<Result<std::string>(std::int64_t)>;

// The reading rules shared by the in-memory and the on-disk reader. `records` is how many
// records the file holds (a last partial one counted).
Status readIndex(const RecordSource& read, std::int64_t records, SkinIndex& index) {
  // H and N are stored before the count is checked, so a bad count leaves them replaced while the
  // three lists stay as they were.
  Result<std::string> h = read(1);
  if (!h) return h.status();
  index.H = *h;
  Result<std::string> n = read(2);
  if (!n) return n.status();
  index.N = *n;
  const std::optional<std::int32_t> count = parseDecimal(index.N);
  if (!count || *count < 0) {
    return Failure{"the entry count \"" + index.N + "\" is not a whole number of zero or more"};
  }
  // Records past the end would read as empty texts; a count that needs them is not a
  // directory (and a huge one must not make the reader allocate millions of names).
  if (3 * static_cast<std::int64_t>(*count) + 2 > std::max<std::int64_t>(records, 2)) {
    return Failure{"the entry count " + std::to_string(*count) +
                   " needs more directory records than the file holds"};
  }
  const auto entries = static_cast<std::size_t>(*count);
  // The lists are resized before any read, so a failing read leaves them at full length, filled
  // only up to that point.
  index.names.assign(entries, std::string());
  index.offsets.assign(entries, std::string());
  index.sizes.assign(entries, std::string());
  std::vector<std::string>* lists[] = {&index.names, &index.offsets, &index.sizes};
  for (std::size_t list = 0; list < 3; ++list) {
    for (std::size_t i = 0; i < entries; ++i) {
      // Names come first, then offsets, then sizes: with N = 4, names are records 3 to 6, offsets
      // 7 to 10 and sizes 11 to 14.
      Result<std::string> text = read(static_cast<std::int64_t>(list * entries + i + 3));
      if (!text) return text.status();
      (*lists[list])[i] = *text;
    }
  }
  return Status::success();
}

// Only ASCII letters are folded; every other byte must match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Negative values are refused, so each result fits in 31 bits.
std::optional<std::uint64_t> wholeNumber(std::string_view text) {
  const std::optional<std::int32_t> value = parseDecimal(text);
  if (!value || *value < 0) return std::nullopt;
  return static_cast<std::uint64_t>(*value);
}

}  // namespace

Status readSkinIndex(std::string_view fileBytes, SkinIndex& index) {
  // Rounds up, so a trailing partial record counts as one.
  const auto records =
      static_cast<std::int64_t>((fileBytes.size() + kRecordBytes - 1) / kRecordBytes);
  return readIndex([fileBytes](std::int64_t record) { return textRecord(fileBytes, record); },
                   records, index);
}

Status readSkinIndexFile(const std::string& path, SkinIndex& index) {
  Result<RecordFileReader> reader = RecordFileReader::open(path);
  if (!reader) return reader.status();
  const RecordFileReader& file = *reader;
  const Status read = readIndex([&file](std::int64_t record) { return file.text(record); },
                                file.recordCount(), index);
  if (!read) return Failure{"\"" + path + "\": " + read.message()};
  return read;
}

std::optional<std::size_t> findSkinEntry(const SkinIndex& index, std::string_view name) {
  // Bounded by both lists, because an index built elsewhere may hold fewer names than sizes.
  for (std::size_t i = 0; i < index.count() && i < index.names.size(); ++i) {
    if (sameIgnoringCase(index.names[i], name)) return i;
  }
  return std::nullopt;
}

Result<SkinEntrySpan> skinEntrySpan(const SkinIndex& index, std::size_t entry,
                                    std::uint64_t fileSize) {
  if (entry >= index.count() || entry >= index.offsets.size()) {
    // The message counts entries from 1.
    return Failure{"there is no entry " + std::to_string(entry + 1)};
  }
  const auto h = wholeNumber(index.H);
  if (!h) return Failure{"the data-area start \"" + index.H + "\" is not a whole number"};
  const auto offset = wholeNumber(index.offsets[entry]);
  if (!offset) return Failure{"the offset \"" + index.offsets[entry] + "\" is not a whole number"};
  const auto size = wholeNumber(index.sizes[entry]);
  if (!size) return Failure{"the size \"" + index.sizes[entry] + "\" is not a whole number"};
  // Each value fits in 31 bits, so the sums cannot overflow.
  if (*h + *offset + *size > fileSize) {
    return Failure{"its " + std::to_string(*size) + " bytes at " + std::to_string(*h + *offset) +
                   " run past the end of the file (" + std::to_string(fileSize) + " bytes)"};
  }
  return SkinEntrySpan{static_cast<std::size_t>(*h + *offset), static_cast<std::size_t>(*size)};
}

Result<std::string_view> skinEntryBytes(std::string_view fileBytes, const SkinIndex& index,
                                        std::string_view name) {
  const std::optional<std::size_t> entry = findSkinEntry(index, name);
  if (!entry) return Failure{"the skin has no entry \"" + std::string(name) + "\""};
  const Result<SkinEntrySpan> span = skinEntrySpan(index, *entry, fileBytes.size());
  if (!span) return Failure{span.message()};
  return fileBytes.substr(span->offset, span->size);
}

Result<std::string> readSkinEntry(const std::string& path, const SkinIndex& index,
                                  std::string_view name) {
  const std::optional<std::size_t> entry = findSkinEntry(index, name);
  if (!entry) return Failure{"the skin has no entry \"" + std::string(name) + "\""};
  // The file is not closed on an early return; once it is open, every outcome is gathered in
  // `status` so that the single fclose below always runs.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Failure{"cannot open \"" + path + "\""};
  std::string bytes;
  Status status;
  long size = -1;
  // The size comes from seeking to the end; a failed seek or ftell leaves it at -1, and the read
  // is refused.
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size < 0) {
    status = Failure{"cannot read \"" + path + "\""};
  } else if (const Result<SkinEntrySpan> span =
                 skinEntrySpan(index, *entry, static_cast<std::uint64_t>(size));
             !span) {
    status = span.status();
  } else {
    bytes.resize(span->size);
    // The span fits in 31 bits, so the cast to long keeps its value.
    if (std::fseek(file, static_cast<long>(span->offset), SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      status = Failure{"cannot read \"" + path + "\""};
    }
  }
  std::fclose(file);
  if (!status) return Failure{status.message()};
  return bytes;
}

Result<std::string> packSkin(const std::vector<SkinEntry>& entries) {
  const std::size_t n = entries.size();
  // Offsets are relative to the data area and start at 0. For two entries of 10 and 20 bytes, H is
  // 8 records, the offsets are "0" and "10", and the sizes are "10" and "20".
  const std::size_t dataStart = (3 * n + 2) * kRecordBytes;
  std::vector<std::string> texts;
  texts.push_back(std::to_string(dataStart));
  texts.push_back(std::to_string(n));
  std::size_t offset = 0;
  std::vector<std::string> offsets;
  std::vector<std::string> sizes;
  for (const SkinEntry& entry : entries) {
    texts.push_back(entry.name);
    offsets.push_back(std::to_string(offset));
    sizes.push_back(std::to_string(entry.bytes.size()));
    offset += entry.bytes.size();
  }
  // This keeps H + offset + size within a 32-bit int, which parseDecimal must accept when the file
  // is read back.
  if (dataStart + offset > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return Failure{"the pictures are too large for a skin file"};
  }
  texts.insert(texts.end(), offsets.begin(), offsets.end());
  texts.insert(texts.end(), sizes.begin(), sizes.end());
  std::string file;
  file.reserve(dataStart + offset);
  for (const std::string& text : texts) {
    Result<std::string> record = encodeTextRecord(text);
    if (!record) return Failure{"the entry name \"" + text + "\" is too long for the directory"};
    file += *record;
  }
  // Entries follow in the given order, matching the offsets computed above.
  for (const SkinEntry& entry : entries) file += entry.bytes;
  return file;
}

std::vector<std::string> skinEntriesAskedFor() {
  std::vector<std::string> names;
  // Every picture-button index except the Unused one is asked for.
  for (int i = 0; i < kPictureButtonCount; ++i) {
    if (i != indexOf(PictureButtonId::Unused))
      names.push_back("ImgBtn" + std::to_string(i) + ".gif");
  }
  for (int i = 0; i <= 5; ++i) names.push_back("Img" + std::to_string(i) + ".gif");
  for (const char* name : {"Title1.gif", "picback.gif", "PBColor.gif", "PBGrey.gif", "NimboSS.gif"})
    names.emplace_back(name);
  // Img6 to Img8 come last, after the other pictures.
  for (int i = 6; i <= 8; ++i) names.push_back("Img" + std::to_string(i) + ".gif");
  return names;
}
