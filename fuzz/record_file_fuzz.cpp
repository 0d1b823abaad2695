// Fuzzes the record-file reader, which every file format of the product stands on (in
// memory, as the other targets read; a file is read through the same record code). Beyond not
// crashing: every text it returns fits a record and is exactly what the record's count and
// bytes hold, re-encoding it gives those bytes back, and raw records are never longer than a
// record.

#include <algorithm>

#include "formats/record_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::uint64_t start = size > 0 ? data[0] % 3 : 0;  // records may start after a prefix
  Result<RecordFileReader> reader = RecordFileReader::ofBytes(bytes, "input", start);
  if (!reader) return 0;
  fuzz::require(reader->dataBytes() == size - start, "the data is what follows the start");
  const std::int64_t records = std::min<std::int64_t>(reader->recordCount(), 256);
  for (std::int64_t record = 1; record <= records + 1; ++record) {
    const std::size_t at = start + static_cast<std::size_t>(record - 1) * kRecordBytes;
    Result<std::string> raw = reader->raw(record);
    fuzz::require(raw.ok(), "a raw record of a readable file reads");
    fuzz::require(raw->size() <= static_cast<std::size_t>(kRecordBytes), "a raw record fits");
    fuzz::require(*raw == (at < size ? bytes.substr(at, kRecordBytes) : std::string()),
                  "a raw record is the bytes at its place");
    Result<std::string> text = reader->text(record);
    if (!text) continue;
    fuzz::require(text->size() <= static_cast<std::size_t>(kMaxRecordTextBytes),
                  "a text fits a record");
    if (raw->empty()) {
      fuzz::require(text->empty(), "a record past the end reads as the empty text");
      continue;
    }
    Result<std::string> encoded = encodeTextRecord(*text);
    fuzz::require(encoded.ok(), "a text that was read can be written");
    const std::size_t used = 2 + text->size();
    fuzz::require(encoded->substr(0, used) == raw->substr(0, used),
                  "a text re-encodes to the bytes it was read from");
  }
  return 0;
}
