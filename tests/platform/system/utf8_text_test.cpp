/*
 * Tests the UTF-8 helpers: counting bytes and characters, and shortening a text to a byte or
 * character limit without splitting a well-formed sequence. Invalid and cut-off bytes count as one
 * character each. The expected answers are assembled from known pieces rather than decoded, and a
 * seeded random run checks that the shortening and counting functions agree with each other on
 * arbitrary bytes. A last test covers `beginningOf`, which cuts long text at a byte limit and
 * appends three dots.
 */
#include "platform/system/utf8_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Texts built from whole characters, so the expected answers come from the pieces and not
// from decoding.
const std::vector<std::string> kPieces = {
    "a",                 // 1 byte
    "\xC3\xA9",          // é, 2 bytes
    "\xE2\x82\xAC",      // €, 3 bytes
    "\xF0\x9F\x98\x80",  // 😀, 4 bytes
    "b",
    "\xF0\x9F\x8E\xA8",  // 🎨
    "\xE6\x97\xA5",      // 日
    "\xC3\xB6",          // ö
    "\xFF",              // an invalid byte: one character of its own
    "\xE2\x82",          // a cut-off sequence: two characters of one byte each
};

// Splits the one cut-off piece into its two bytes, because the code under test treats each byte of
// an unfinished sequence as its own character; every other piece is already exactly one character.
std::vector<std::string> charactersOf(const std::vector<std::string>& pieces) {
  std::vector<std::string> characters;
  for (const std::string& piece : pieces) {
    if (piece == "\xE2\x82") {
      characters.push_back("\xE2");
      characters.push_back("\x82");
    } else {
      characters.push_back(piece);
    }
  }
  return characters;
}

// Concatenates the first `count` characters, giving the exact prefix expected after shortening to
// that many characters.
std::string joined(const std::vector<std::string>& characters, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += characters[i];
  return text;
}

TEST(Utf8TextTest, ShortenToBytesNeverSplitsACharacter) {
  const std::vector<std::string> characters = charactersOf(kPieces);
  const std::string text = joined(characters, characters.size());
  // The pieces add up to 1+2+3+4+1+4+3+2+1+2 = 23 bytes, and charactersOf turns them into 11
  // characters.
  ASSERT_EQ(byteCount(text), 23u);

  // Runs two past the length, so limits larger than the text must return it whole.
  for (std::size_t maxBytes = 0; maxBytes <= text.size() + 2; ++maxBytes) {
    // The expected answer: as many whole characters as fit.
    std::size_t fitting = 0;
    std::size_t bytes = 0;
    // Takes characters greedily while the next one still fits. With maxBytes 5, "a" (1) and the
    // 2-byte letter (3 in all) fit, but the 3-byte one would make 6, so the expected text is 3
    // bytes long.
    while (fitting < characters.size() && bytes + characters[fitting].size() <= maxBytes) {
      bytes += characters[fitting++].size();
    }
    EXPECT_EQ(shortenToBytes(text, maxBytes), joined(characters, fitting))
        << "maxBytes " << maxBytes;
  }
}

TEST(Utf8TextTest, ShortenToCharactersTakesWholeCharacters) {
  const std::vector<std::string> characters = charactersOf(kPieces);
  const std::string text = joined(characters, characters.size());

  // Counts past the 11 characters check that a larger count is clamped to the whole text by the
  // std::min below.
  for (std::size_t count = 0; count <= characters.size() + 2; ++count) {
    EXPECT_EQ(shortenToCharacters(text, count),
              joined(characters, std::min(count, characters.size())))
        << "count " << count;
  }
}

// One case: a name used as the test's suffix, the bytes, and how many characters they should count
// as.
struct CountCase {
  const char* name;
  std::string text;
  std::size_t characters;
};

class CharacterCount : public testing::TestWithParam<CountCase> {};

TEST_P(CharacterCount, CountsWellFormedSequencesOnceAndOtherBytesEach) {
  EXPECT_EQ(characterCount(GetParam().text), GetParam().characters);
  // Byte count must equal the string's length whatever the content, including the embedded zero
  // byte.
  EXPECT_EQ(byteCount(GetParam().text), GetParam().text.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterCount,
                         testing::Values(CountCase{"Empty", "", 0}, CountCase{"Ascii", "Tahoma", 6},
                                         CountCase{"TwoByte", "\xC3\xA9t\xC3\xA9", 3},
                                         CountCase{"ThreeByte", "\xE2\x82\xAC\xE6\x97\xA5", 2},
                                         CountCase{"FourByte", "\xF0\x9F\x98\x80!", 2},
                                         CountCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF", 1},
                                         CountCase{"StrayContinuations", "\x80\xBF", 2},
                                         CountCase{"CutOffAtTheEnd", "a\xF0\x9F\x98", 4},
                                         CountCase{"CutOffByAscii", "\xE2\x82z", 3},
                                         CountCase{"OverlongTwoByte", "\xC0\xAF", 2},
                                         CountCase{"OverlongThreeByte", "\xE0\x80\xAF", 3},
                                         CountCase{"Surrogate", "\xED\xA0\x80", 3},
                                         CountCase{"AboveUnicode", "\xF4\x90\x80\x80", 4},
                                         CountCase{"InvalidLeadBytes", "\xF8\xFE\xFF", 3},
                                         CountCase{"EmbeddedZero", std::string("a\0b", 3), 3}),
                         [](const testing::TestParamInfo<CountCase>& param) {
                           // The names become test names, so they are kept to letters without
                           // spaces.
                           return std::string(param.param.name);
                         });

TEST(Utf8TextTest, InvalidBytesNeverBreakShortening) {
  // Shortening a cut-off sequence keeps its bytes as separate characters.
  EXPECT_EQ(shortenToBytes("ab\xE2\x82", 3), "ab\xE2");
  // Three bytes of an unfinished four-byte sequence are three characters, so asking for 2 keeps
  // the first two bytes.
  EXPECT_EQ(shortenToCharacters("\xF0\x9F\x98", 2), "\xF0\x9F");

  // A fixed seed makes any failure reproduce with the same bytes.
  std::mt19937 generator(20240601);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> length(0, 40);
  for (int round = 0; round < 2000; ++round) {
    std::string text(length(generator), '\0');
    for (char& c : text) c = static_cast<char>(byte(generator));
    // The limit comes from the same 0–40 range as the length, so it falls both below and above the
    // text's size.
    const std::size_t limit = length(generator);

    const std::string byBytes = shortenToBytes(text, limit);
    ASSERT_LE(byBytes.size(), limit);
    // The result must be a byte-for-byte prefix of the input.
    ASSERT_EQ(text.compare(0, byBytes.size(), byBytes), 0);
    // Whatever the bytes, a shortened text is a whole number of characters of the original.
    ASSERT_EQ(shortenToCharacters(text, characterCount(byBytes)), byBytes);

    const std::string byCharacters = shortenToCharacters(text, limit);
    // Shortening by characters yields exactly the limit, or every character when the text has
    // fewer.
    ASSERT_EQ(characterCount(byCharacters), std::min(limit, characterCount(text)));
    ASSERT_EQ(text.compare(0, byCharacters.size(), byCharacters), 0);
    // Each character takes at least one byte, so the count can never exceed the byte length.
    ASSERT_LE(characterCount(text), text.size());
  }
}

}  // namespace

namespace {

TEST(Utf8TextTest, TheBeginningOfALongTextEndsInDotsAndKeepsWholeCharacters) {
  // Text within the default limit comes back unchanged; the next two lines put that limit at 40
  // bytes.
  EXPECT_EQ(beginningOf("short"), "short");
  EXPECT_EQ(beginningOf(std::string(40, 'a')), std::string(40, 'a'));
  EXPECT_EQ(beginningOf(std::string(41, 'a')), std::string(40, 'a') + "...");
  // 39 ASCII bytes then a two-byte letter straddling the limit: the letter is left out whole.
  EXPECT_EQ(beginningOf(std::string(39, 'a') + "\xC3\xA9" + "tail"), std::string(39, 'a') + "...");
  // An explicit limit of 3 keeps three bytes before the dots.
  EXPECT_EQ(beginningOf("abcdef", 3), "abc...");
}

}  // namespace
