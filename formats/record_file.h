#pragma once

// RecordFile: the one storage form of the settings file, the project file, the settings that
// follow the player in a created screen saver, and a skin's directory. Records are exactly
// 128 bytes; record n (from 1) lies at bytes (n - 1) * 128 to n * 128 - 1, counted from the
// start of the record data (which need not be the start of the file). A text record holds a
// 16-bit little-endian byte count and that many bytes of UTF-8 text, so at most 126 bytes; a
// raw record holds 128 bytes of text without a count. Neither class interprets the texts.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/result.h"

constexpr int kRecordBytes = 128;
constexpr int kMaxRecordTextBytes = kRecordBytes - 2;

// The 128 bytes of a text record holding `text`: the count, the text and zeros, exactly as
// RecordFileWriter::writeText writes them, for writers that build a whole file in memory.
// A text over 126 bytes is refused, never cut.
Result<std::string> encodeTextRecord(std::string_view text);

// What the user is told of a value too long for a text record: `what` names it (or, when
// empty, its record number does), then its beginning and length, that `holder` holds at most
// 126 bytes per text, and `remedy`, e.g. "Please shorten it and save again."
std::string overlongTextMessage(std::string what, std::int64_t record, std::string_view text,
                                std::string_view holder, std::string_view remedy);

// Reads records from an open file on demand, so a record file behind a large program or
// media pack is read without loading the rest. Records never written, or beyond the end of
// the data, read as the empty text.
class RecordFileReader {
 public:
  // Opens `path` and takes its records from byte `start` on.
  static Result<RecordFileReader> open(const std::string& path, std::uint64_t start = 0);
  // Reads the records of `bytes`, from byte `start` on, exactly as open() reads a file of those
  // bytes; `name` stands for the file in messages. For readers of data already in memory.
  static Result<RecordFileReader> ofBytes(std::string bytes, std::string name,
                                          std::uint64_t start = 0);

  RecordFileReader(RecordFileReader&& other) noexcept;
  RecordFileReader& operator=(RecordFileReader&& other) noexcept;
  RecordFileReader(const RecordFileReader&) = delete;
  RecordFileReader& operator=(const RecordFileReader&) = delete;
  ~RecordFileReader();

  // The number of records the data holds, counting a last partial record.
  std::int64_t recordCount() const;
  std::uint64_t dataBytes() const { return size_ - start_; }

  // The text of record `record` (from 1). Fails when the record's count is over 126 or its
  // text runs past the end of the data, or when the file cannot be read.
  Result<std::string> text(std::int64_t record) const;
  // The 128 bytes of raw record `record`; the empty text beyond the end of the data, and the
  // bytes that exist when the data ends inside the record.
  Result<std::string> raw(std::int64_t record) const;

 private:
  RecordFileReader(std::FILE* file, std::string path, std::uint64_t start, std::uint64_t size);
  Result<std::string> bytesOf(std::int64_t record) const;

  std::FILE* file_ = nullptr;  // null when the records are read from bytes_
  std::string bytes_;
  std::string path_;
  std::uint64_t start_ = 0;
  std::uint64_t size_ = 0;
};

// Writes records into a file. In Mode::UpdateInPlace an existing file keeps every record
// that is not written again (it is not emptied); Mode::Create starts from an empty file.
// Writing beyond the current end extends the file with zeros. Every written record is a whole
// 128 bytes: the text followed by zeros.
class RecordFileWriter {
 public:
  enum class Mode { UpdateInPlace, Create };

  static Result<RecordFileWriter> open(const std::string& path, Mode mode);

  RecordFileWriter(RecordFileWriter&& other) noexcept;
  RecordFileWriter& operator=(RecordFileWriter&& other) noexcept;
  RecordFileWriter(const RecordFileWriter&) = delete;
  RecordFileWriter& operator=(const RecordFileWriter&) = delete;
  ~RecordFileWriter();

  // Writes a text record. A text over 126 bytes is refused, never cut.
  Status writeText(std::int64_t record, std::string_view text);
  // Writes a raw record: `bytes` must be exactly 128 bytes long.
  Status writeRaw(std::int64_t record, std::string_view bytes);
  // Flushes and closes the file; reports a write that failed on the way (a full disk).
  Status close();

 private:
  RecordFileWriter(std::FILE* file, std::string path);
  Status put(std::int64_t record, const char* bytes);

  std::FILE* file_ = nullptr;
  std::string path_;
  // Where the next write lands when known; writing records in order then needs no seek, which
  // would empty the stream's buffer and cost one system call per record.
  std::optional<std::uint64_t> position_ = 0;
};
