/*
 * Reads and writes files of fixed 128-byte records, numbered from 1, that begin at a given byte
 * offset. A text record holds a two-byte little-endian length and up to 126 bytes of text, with
 * the rest of the slot zero; raw records pass through as bytes. RecordFileReader reads one record
 * at a time, either from an open file or from bytes held in memory, and RecordFileWriter puts
 * whole records at their offsets, seeking only when the stream is not already there. Each owns its
 * FILE handle, closes it on destruction and hands it over when moved.
 */
#include "formats/record_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "formats/decimal_text.h"
#include "platform/system/utf8_text.h"

namespace {

std::string systemError() {
  return std::strerror(errno);
}

std::string recordName(std::int64_t record) {
  return "record " + std::to_string(record);
}

bool seekTo(std::FILE* file, std::uint64_t offset) {
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

}  // namespace

// For "Arial" the slot starts 05 00, then the five letters, and the other 121 bytes stay zero.
Result<std::string> encodeTextRecord(std::string_view text) {
  if (text.size() > kMaxRecordTextBytes) {
    return Failure{"The text is " + std::to_string(text.size()) +
                   " bytes long; a record holds at most 126 bytes"};
  }
  std::string bytes(kRecordBytes, '\0');
  bytes[0] = static_cast<char>(text.size() & 0xFF);
  bytes[1] = static_cast<char>(text.size() >> 8);
  bytes.replace(2, text.size(), text);
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// Reading

RecordFileReader::RecordFileReader(std::FILE* file, std::string path, std::uint64_t start,
                                   std::uint64_t size)
    : file_(file), path_(std::move(path)), start_(start), size_(size) {}

// The size is measured once, by seeking to the end, and bounds the records for the reader's life.
// Every failure path closes the handle before returning.
Result<RecordFileReader> RecordFileReader::open(const std::string& path, std::uint64_t start) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Failure{"Cannot open \"" + path + "\": " + systemError()};
  // A folder opens for reading too, but every record would then fail on its own.
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    // If fstat itself failed, the zeroed status is not a folder, so the message says "not a file".
    const std::string why = S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a file";
    std::fclose(file);
    return Failure{"Cannot open \"" + path + "\": " + why};
  }
  if (fseeko(file, 0, SEEK_END) != 0) {
    std::fclose(file);
    return Failure{"Cannot read \"" + path + "\": " + systemError()};
  }
  const off_t end = ftello(file);
  if (end < 0) {
    std::fclose(file);
    return Failure{"Cannot read \"" + path + "\": " + systemError()};
  }
  const auto size = static_cast<std::uint64_t>(end);
  if (start > size) {
    std::fclose(file);
    return Failure{"\"" + path + "\" is shorter than the " + std::to_string(start) +
                   " bytes that come before its records"};
  }
  return RecordFileReader(file, path, start, size);
}

Result<RecordFileReader> RecordFileReader::ofBytes(std::string bytes, std::string name,
                                                   std::uint64_t start) {
  const std::uint64_t size = bytes.size();
  if (start > size) {
    return Failure{"\"" + name + "\" is shorter than the " + std::to_string(start) +
                   " bytes that come before its records"};
  }
  // A null handle marks an in-memory reader; bytesOf then slices bytes_ instead of seeking.
  RecordFileReader reader(nullptr, std::move(name), start, size);
  reader.bytes_ = std::move(bytes);
  return reader;
}

// Setting the other's handle to null leaves it nothing to close, so the file is closed once.
RecordFileReader::RecordFileReader(RecordFileReader&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      bytes_(std::move(other.bytes_)),
      path_(std::move(other.path_)),
      start_(other.start_),
      size_(other.size_) {}

RecordFileReader& RecordFileReader::operator=(RecordFileReader&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    bytes_ = std::move(other.bytes_);
    path_ = std::move(other.path_);
    start_ = other.start_;
    size_ = other.size_;
  }
  return *this;
}

RecordFileReader::~RecordFileReader() {
  if (file_ != nullptr) std::fclose(file_);
}

// Rounds up, so a partial last record counts: 300 data bytes are 3 records, the third only 44
// bytes long.
std::int64_t RecordFileReader::recordCount() const {
  return static_cast<std::int64_t>((dataBytes() + kRecordBytes - 1) / kRecordBytes);
}

Result<std::string> RecordFileReader::bytesOf(std::int64_t record) const {
  // Numbers outside 1 to recordCount() read as an empty string, not a failure; callers that need a
  // record to exist must check the count themselves.
  if (record < 1 || record > recordCount()) return std::string();
  const std::uint64_t offset = static_cast<std::uint64_t>(record - 1) * kRecordBytes;
  const std::uint64_t length = std::min<std::uint64_t>(kRecordBytes, dataBytes() - offset);
  if (file_ == nullptr) return bytes_.substr(static_cast<std::size_t>(start_ + offset), length);
  std::string bytes(length, '\0');
  if (!seekTo(file_, start_ + offset) || std::fread(bytes.data(), 1, length, file_) != length) {
    return Failure{"Cannot read " + recordName(record) + " of \"" + path_ + "\""};
  }
  return bytes;
}

Result<std::string> RecordFileReader::text(std::int64_t record) const {
  Result<std::string> bytes = bytesOf(record);
  if (!bytes || bytes->empty()) return bytes;
  const std::string& b = *bytes;
  if (b.size() < 2) {
    return Failure{recordName(record) + " of \"" + path_ + "\" is cut short"};
  }
  // The length is low byte first: 0x05 0x00 is 5, and 0x7F 0x00 is 127, which fails the limit.
  const unsigned count = static_cast<unsigned char>(b[0]) | (static_cast<unsigned char>(b[1]) << 8);
  if (count > kMaxRecordTextBytes) {
    return Failure{recordName(record) + " of \"" + path_ + "\" claims " + std::to_string(count) +
                   " bytes of text; a record holds at most 126"};
  }
  // With only 44 bytes present in a last record, a count of 50 needs 52 and fails as cut short.
  if (2 + count > b.size()) {
    return Failure{recordName(record) + " of \"" + path_ + "\" is cut short"};
  }
  return b.substr(2, count);
}

Result<std::string> RecordFileReader::raw(std::int64_t record) const {
  return bytesOf(record);
}

// ---------------------------------------------------------------------------------------------
// Writing

RecordFileWriter::RecordFileWriter(std::FILE* file, std::string path)
    : file_(file), path_(std::move(path)) {}

// UpdateInPlace opens the existing file without truncating it, so records not written keep their
// bytes; if that open fails, w+b creates the file, emptying any that exists. Any other mode goes
// straight to w+b.
Result<RecordFileWriter> RecordFileWriter::open(const std::string& path, Mode mode) {
  std::FILE* file = nullptr;
  if (mode == Mode::UpdateInPlace) file = std::fopen(path.c_str(), "r+b");
  if (file == nullptr) file = std::fopen(path.c_str(), "w+b");
  if (file == nullptr) return Failure{"Cannot write \"" + path + "\": " + systemError()};
  return RecordFileWriter(file, path);
}

RecordFileWriter::RecordFileWriter(RecordFileWriter&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      path_(std::move(other.path_)),
      position_(other.position_) {}

RecordFileWriter& RecordFileWriter::operator=(RecordFileWriter&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    path_ = std::move(other.path_);
    position_ = other.position_;
  }
  return *this;
}

RecordFileWriter::~RecordFileWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

// position_ is where the stream stands after the last write, so consecutive records skip the seek:
// after record 1 it is 128, record 2's offset.
Status RecordFileWriter::put(std::int64_t record, const char* bytes) {
  if (file_ == nullptr) return Failure{"\"" + path_ + "\" is already closed"};
  if (record < 1) return Failure{"There is no " + recordName(record)};
  const std::uint64_t offset = static_cast<std::uint64_t>(record - 1) * kRecordBytes;
  // Seeking past the end and writing leaves zeros in the gap, as the format wants.
  const bool seeked = position_ == offset || seekTo(file_, offset);
  if (!seeked || std::fwrite(bytes, 1, kRecordBytes, file_) != kRecordBytes) {
    // Forgetting the position makes the next put seek rather than trust a stream in an unknown
    // state.
    position_.reset();
    return Failure{"Cannot write " + recordName(record) + " of \"" + path_ +
                   "\": " + systemError()};
  }
  position_ = offset + kRecordBytes;
  return {};
}

Status RecordFileWriter::writeText(std::int64_t record, std::string_view text) {
  if (text.size() > kMaxRecordTextBytes) {
    return Failure{"The text for " + recordName(record) + " is " + std::to_string(text.size()) +
                   " bytes long; a record holds at most 126 bytes"};
  }
  std::array<char, kRecordBytes> bytes{};
  bytes[0] = static_cast<char>(text.size() & 0xFF);
  bytes[1] = static_cast<char>(text.size() >> 8);
  std::memcpy(bytes.data() + 2, text.data(), text.size());
  return put(record, bytes.data());
}

Status RecordFileWriter::writeRaw(std::int64_t record, std::string_view bytes) {
  if (bytes.size() != kRecordBytes) {
    return Failure{"The raw " + recordName(record) + " must be 128 bytes, not " +
                   std::to_string(bytes.size())};
  }
  return put(record, bytes.data());
}

// The error text is taken right after fflush, since fclose may change errno. The handle is dropped
// whatever fclose returns, so the destructor never closes it again and a second close() succeeds.
Status RecordFileWriter::close() {
  if (file_ == nullptr) return {};
  const bool flushed = std::fflush(file_) == 0;
  const std::string error = flushed ? std::string() : systemError();
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed || !closed) {
    return Failure{"Cannot finish writing \"" + path_ + "\": " + (flushed ? systemError() : error)};
  }
  return {};
}

// An empty `what` becomes "the value of record N". The first character is shifted from lower to
// upper case, so "the caption of image 2" begins "The caption".
std::string overlongTextMessage(std::string what, std::int64_t record, std::string_view text,
                                std::string_view holder, std::string_view remedy) {
  if (what.empty()) what = "the value of record " + decimalText(record);
  what[0] = static_cast<char>(what[0] - 'a' + 'A');
  return what + ", \"" + beginningOf(text) + "\", is " +
         decimalText(static_cast<std::int64_t>(text.size())) + " bytes long, but " +
         std::string(holder) + " holds at most 126 bytes per text. " + std::string(remedy);
}
