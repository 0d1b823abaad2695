#pragma once

// An independent decoding of the record files the product writes, for tests that check what a
// file holds without the product's own reader: every record is 128 bytes, and a text record is
// a 16-bit little-endian count followed by that many bytes.

#include <cstddef>
#include <string>

// The text of record `record` (from 1) of the record data that starts at byte `start` of
// `bytes`; "<beyond the end>" when the record does not lie wholly inside `bytes`.
std::string recordText(const std::string& bytes, int record, std::size_t start = 0);
