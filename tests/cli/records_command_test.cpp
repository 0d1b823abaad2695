// nimboss records, run as a user runs it, on a record file written byte by byte in the test.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

// Builds one 128-byte record in the layout the test expects: byte 0 holds the text length, byte 1
// stays zero, and the text starts at byte 2, with zeros after it. For example, "-1" gives 2 at
// byte 0, then '-' and '1' at bytes 2 and 3.
std::string textRecord(const std::string& text) {
  std::string record(128, '\0');
  record[0] = static_cast<char>(text.size());
  record.replace(2, text.size(), text);
  return record;
}

TEST(RecordsCommandTest, PrintsEveryRecordTextsPlainAndRawOrOddOnesQuoted) {
  TempRoot root;
  // Byte 0 of this record is the digit '1', not a length. The expected output prints all 128 bytes
  // of it inside quotes.
  const std::string raw = "1 1" + std::string(125, ' ');
  std::string broken(128, '\0');
  broken[0] = '\x7F';  // claims 127 bytes of text
  // Five records in order: plain text, an all-zero record that prints as an empty line, the raw
  // one, text holding CR and LF, and the broken one.
  writeFile(root.file("NimboSS.ini"),
            textRecord("-1") + std::string(128, '\0') + raw + textRecord("two\r\nlines") + broken);
  const Finished finished =
      runProgram(root, {NIMBOSS_PROGRAM, "records", root.file("NimboSS.ini")});
  ASSERT_EQ(finished.exitCode, 0) << finished.err;
  const std::string rawText = "\"" + raw + "\"";
  // Control bytes are written as \xNN inside quotes. The broken record prints its 0x7F byte and
  // then all 127 zero bytes.
  EXPECT_EQ(
      finished.out, "1: -1\n2: \n3: " + rawText + "\n4: \"two\\x0D\\x0Alines\"\n5: \"\\x7F" + [] {
        std::string zeros;
        for (int i = 0; i < 127; ++i) zeros += "\\x00";
        return zeros;
      }() + "\"\n");
  // A file that cannot be opened exits with 1 and names the file on stderr.
  const Finished missing = runProgram(root, {NIMBOSS_PROGRAM, "records", root.file("none.ini")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("none.ini"), std::string::npos);
}

}  // namespace
