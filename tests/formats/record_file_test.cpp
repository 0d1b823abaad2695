/*
 * Checks the record file: a run of 128-byte records numbered from 1, with record n at (n - 1) ×
 * 128 after a start offset. A text record holds a two-byte count, low byte first, followed by at
 * most 126 bytes of text. RecordFileWriter either creates a file or updates one in place, and
 * fills with zeros up to any record written past the end. RecordFileReader reads from a file or
 * from bytes in memory and treats records past the end as empty. It fails a single record, naming
 * it, when that record's count is too large or its text runs past the end.
 */
#include "formats/record_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/record_text.h"
#include "tests/support/temp_root.h"

namespace {

RecordFileWriter openWriter(const std::string& path, RecordFileWriter::Mode mode) {
  Result<RecordFileWriter> writer = RecordFileWriter::open(path, mode);
  EXPECT_TRUE(writer.ok());
  return std::move(writer).value();
}

TEST(RecordFileTest, TextRecordsAreLaidOutByteForByte) {
  TempRoot root;
  const std::string path = root.file("a.rec");
  RecordFileWriter writer = openWriter(path, RecordFileWriter::Mode::Create);
  ASSERT_TRUE(writer.writeText(1, "-1").ok());
  ASSERT_TRUE(writer.writeText(3, "Tahoma").ok());
  ASSERT_TRUE(writer.close().ok());

  const std::string bytes = readFile(path);
  // The file grows only as far as the highest record written, here 3.
  ASSERT_EQ(bytes.size(), 3u * 128);
  std::string expected(3 * 128, '\0');
  // In record 1 the count 2 is in byte 0, byte 1 is zero and the text starts at byte 2. Record 3
  // starts at byte 256, so its count is at 256 and its text at 258.
  expected[0] = 2;
  expected[2] = '-';
  expected[3] = '1';
  expected[256] = 6;
  expected.replace(258, 6, "Tahoma");
  EXPECT_EQ(bytes, expected);  // record 2 never written: all zeros, so it reads as ""
}

TEST(RecordFileTest, ReadsBackWhatWasWrittenAndEmptyBeyondTheEnd) {
  TempRoot root;
  const std::string path = root.file("a.rec");
  RecordFileWriter writer = openWriter(path, RecordFileWriter::Mode::Create);
  // 126 bytes is the most a text record holds: 128 less the two count bytes.
  const std::string longest(126, 'x');
  ASSERT_TRUE(writer.writeText(2, longest).ok());
  // An empty text still writes record 5, which is why the count below is 5.
  ASSERT_TRUE(writer.writeText(5, "").ok());
  // A raw record is all 128 bytes, with no count in front.
  ASSERT_TRUE(writer.writeRaw(4, std::string(127, ' ') + "1").ok());
  ASSERT_TRUE(writer.close().ok());

  Result<RecordFileReader> reader = RecordFileReader::open(path);
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(reader->recordCount(), 5);
  EXPECT_EQ(*reader->text(1), "");  // the gap left by writing record 2 first
  EXPECT_EQ(*reader->text(2), longest);
  EXPECT_EQ(*reader->raw(4), std::string(127, ' ') + "1");
  // Reads of text or raw past the last record give an empty string, not an error.
  EXPECT_EQ(*reader->text(6), "");
  EXPECT_EQ(*reader->text(1000000), "");
  EXPECT_EQ(*reader->raw(7), "");
  EXPECT_EQ(recordText(readFile(path), 2), longest);
}

TEST(RecordFileTest, TextOver126BytesIsRefusedAndNamesTheRecord) {
  TempRoot root;
  const std::string path = root.file("a.rec");
  RecordFileWriter writer = openWriter(path, RecordFileWriter::Mode::Create);
  const Status refused = writer.writeText(41, std::string(127, 'y'));
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find("record 41"), std::string::npos) << refused.message();
  // A multi-byte character counts its bytes: 63 two-byte letters are 126 bytes, one more is not.
  std::string accents;
  for (int i = 0; i < 63; ++i) accents += "\xC3\xA9";
  // 63 × 2 = 126 bytes, which fits exactly.
  EXPECT_TRUE(writer.writeText(1, accents).ok());
  EXPECT_FALSE(writer.writeText(1, accents + "\xC3\xA9").ok());
  ASSERT_TRUE(writer.close().ok());
  EXPECT_EQ(recordText(readFile(path), 1), accents);  // the refused text did not touch the file
}

TEST(RecordFileTest, AnExistingFileIsUpdatedInPlaceNotEmptied) {
  TempRoot root;
  const std::string path = root.file("a.rec");
  {
    RecordFileWriter writer = openWriter(path, RecordFileWriter::Mode::Create);
    // 45 records, so the file is 45 × 128 bytes before the update.
    for (int n = 1; n <= 45; ++n) ASSERT_TRUE(writer.writeText(n, "v" + std::to_string(n)).ok());
    ASSERT_TRUE(writer.close().ok());
  }
  {
    // UpdateInPlace keeps the records it does not write, and keeps the file's length.
    RecordFileWriter writer = openWriter(path, RecordFileWriter::Mode::UpdateInPlace);
    ASSERT_TRUE(writer.writeText(3, "new three").ok());
    ASSERT_TRUE(writer.close().ok());
  }
  const std::string bytes = readFile(path);
  ASSERT_EQ(bytes.size(), 45u * 128);
  EXPECT_EQ(recordText(bytes, 3), "new three");
  EXPECT_EQ(recordText(bytes, 44), "v44");
  EXPECT_EQ(recordText(bytes, 45), "v45");

  // Create starts from nothing.
  RecordFileWriter fresh = openWriter(path, RecordFileWriter::Mode::Create);
  // Create empties the file first, so only record 1 remains, 128 bytes long.
  ASSERT_TRUE(fresh.writeText(1, "only").ok());
  ASSERT_TRUE(fresh.close().ok());
  EXPECT_EQ(readFile(path).size(), 128u);
}

TEST(RecordFileTest, WritingBeyondTheEndExtendsTheFileWithZeros) {
  TempRoot root;
  const std::string path = root.file("a.rec");
  // One zeroed record; writing record 4 must add records 2 and 3 as zeros.
  writeFile(path, std::string(128, '\0'));
  RecordFileWriter writer = openWriter(path, RecordFileWriter::Mode::UpdateInPlace);
  ASSERT_TRUE(writer.writeText(4, "four").ok());
  ASSERT_TRUE(writer.close().ok());
  const std::string bytes = readFile(path);
  ASSERT_EQ(bytes.size(), 4u * 128);
  EXPECT_EQ(bytes.substr(128, 256), std::string(256, '\0'));
  EXPECT_EQ(recordText(bytes, 4), "four");
}

// Records written in order go out without a seek between them; every other order must still
// land each record in its place.
TEST(RecordFileTest, RecordsLandInPlaceWhateverTheOrderOfWriting) {
  // The orders cover writing backwards, rewriting a record, writing the same record three times
  // and jumping past the end, to records 6, 7, 8 or 9.
  const std::vector<std::vector<std::int64_t>> orders = {
      {1, 2, 3, 4}, {4, 3, 2, 1},    {2, 3, 1, 2, 3}, {3, 1, 2, 6, 7},
      {5, 5, 5},    {1, 2, 1, 2, 9}, {7, 1, 2, 3, 8},
  };
  for (const std::vector<std::int64_t>& order : orders) {
    TempRoot root;
    const std::string path = root.file("a.rec");
    // The 'z' fill shows which bytes a write touched. Each record written is replaced whole, with
    // zeros after its text, while the gap up to a record past the end is filled with zeros.
    writeFile(path, std::string(3 * 128, 'z'));  // records 1 to 3 already hold other bytes
    std::string expected = readFile(path);
    RecordFileWriter writer = openWriter(path, RecordFileWriter::Mode::UpdateInPlace);
    for (std::size_t k = 0; k < order.size(); ++k) {
      const std::string text = "w" + std::to_string(k) + "r" + std::to_string(order[k]);
      ASSERT_TRUE(writer.writeText(order[k], text).ok());
      const std::size_t offset = static_cast<std::size_t>(order[k] - 1) * 128;
      if (expected.size() < offset + 128) expected.resize(offset + 128, '\0');
      std::string record(128, '\0');
      // The texts here are under 256 bytes, so the count's high byte stays 0.
      record[0] = static_cast<char>(text.size());
      record.replace(2, text.size(), text);
      expected.replace(offset, 128, record);
    }
    ASSERT_TRUE(writer.close().ok());
    EXPECT_EQ(readFile(path), expected) << "order starting with record " << order.front();
  }
}

TEST(RecordFileTest, RecordsStartAtAnOffsetBehindOtherBytes) {
  TempRoot root;
  const std::string path = root.file("saver");
  std::string record(128, '\0');
  record[0] = 11;
  record.replace(2, 11, "Version 2.6");
  writeFile(path, std::string("PLAYER") + record + "PACK");
  // Offset 6 skips "PLAYER", so record 1 starts at byte 6.
  Result<RecordFileReader> reader = RecordFileReader::open(path, 6);
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(*reader->text(1), "Version 2.6");
  EXPECT_EQ(reader->recordCount(), 2);  // the pack's 4 bytes make a partial second record
  // A start offset past the end of the file is refused at open.
  EXPECT_FALSE(RecordFileReader::open(path, 1000).ok());
}

TEST(RecordFileTest, BytesInMemoryReadAsTheSameFileWould) {
  TempRoot root;
  std::string record(128, '\0');
  record[0] = 11;
  record.replace(2, 11, "Version 2.6");
  // A count of 127 is over the 126 a record can hold, so text(2) fails while raw(2) still returns
  // its bytes.
  std::string claimsTooMuch(128, '\0');
  claimsTooMuch[0] = 127;
  // After "PLAYER" come record 1, record 2 and a partial record 3 of 4 bytes; record 4 lies past
  // the end.
  const std::string bytes = "PLAYER" + record + claimsTooMuch + "tail";
  writeFile(root.file("saver"), bytes);
  Result<RecordFileReader> file = RecordFileReader::open(root.file("saver"), 6);
  Result<RecordFileReader> memory = RecordFileReader::ofBytes(bytes, "saver", 6);
  ASSERT_TRUE(file.ok() && memory.ok());
  EXPECT_EQ(memory->recordCount(), file->recordCount());
  EXPECT_EQ(memory->dataBytes(), file->dataBytes());
  for (std::int64_t n = 1; n <= 4; ++n) {
    EXPECT_EQ(memory->raw(n).value(), file->raw(n).value()) << n;
    EXPECT_EQ(memory->text(n).ok(), file->text(n).ok()) << n;
    if (file->text(n).ok()) {
      EXPECT_EQ(memory->text(n).value(), file->text(n).value()) << n;
    }
  }
  // The message names both the record and the name passed to ofBytes.
  EXPECT_NE(memory->text(2).message().find("record 2 of \"saver\""), std::string::npos);
  // Like open, ofBytes refuses a start past the end of the bytes.
  EXPECT_FALSE(RecordFileReader::ofBytes(bytes, "saver", bytes.size() + 1).ok());
}

TEST(RecordFileTest, BrokenRecordsFailCleanly) {
  TempRoot root;
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string overlong(128, '\0');
  overlong[0] = 127;
  std::string huge(128, '\0');
  huge[0] = '\xFF';
  huge[1] = '\xFF';
  // The cases use counts of 127 and of 0xFFFF from two 0xFF bytes, a count of 10 with only 3 text
  // bytes, and a lone first count byte with no second byte.
  std::string cut(
      "\x0A\x00"
      "abc",
      5);  // claims 10 bytes, the file ends after 3
  const Case cases[] = {{"count over 126", overlong},
                        {"count 65535", huge},
                        {"text past the end", cut},
                        {"one byte", std::string("\x05", 1)}};
  for (const Case& c : cases) {
    const std::string path = root.file("broken.rec");
    writeFile(path, c.bytes);
    Result<RecordFileReader> reader = RecordFileReader::open(path);
    // Opening still succeeds; only reading the text of record 1 fails.
    ASSERT_TRUE(reader.ok()) << c.what;
    Result<std::string> text = reader->text(1);
    EXPECT_FALSE(text.ok()) << c.what;
    if (!text.ok()) {
      EXPECT_NE(text.message().find("record 1"), std::string::npos) << c.what;
    }
  }
  // A missing file fails at open, not at a later read.
  EXPECT_FALSE(RecordFileReader::open(root.file("missing.rec")).ok());
}

}  // namespace
