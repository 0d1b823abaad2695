/*
 * Reads the text of one fixed-size record straight from raw bytes, apart from the product's own
 * reader.
 */
#include "tests/support/record_text.h"

std::string recordText(const std::string& bytes, int record, std::size_t start) {
  constexpr std::size_t kRecordBytes = 128;
  if (record < 1) return "<beyond the end>";
  const std::size_t at = start + static_cast<std::size_t>(record - 1) * kRecordBytes;
  // Example: record 2 from start 0 begins at byte 128 and needs at least 256 bytes; its count is
  // read from bytes 128 and 129, low byte first.
  if (at + kRecordBytes > bytes.size()) return "<beyond the end>";
  const unsigned count = static_cast<unsigned char>(bytes[at]) |
                         (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
  return bytes.substr(at + 2, count);
}
