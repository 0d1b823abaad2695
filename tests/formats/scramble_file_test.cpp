/*
 * Checks KeystreamGenerator and ScrambleFile. The generator turns a key word into a seed and
 * yields 64-bit values, key bytes and draws in [0, 1) from that seed. ScrambleFile XORs a file
 * with the keystream by way of a work file beside it, so running it twice with the same key word
 * gives back the original. The stored template of the build is checked against the player using
 * the build's key word.
 */
#include "formats/scramble_file.h"

#include <gtest/gtest.h>

#include "formats/keystream_generator.h"
#include "tests/builder/builder_fixture.h"

namespace {

TEST(KeystreamGeneratorTest, SeedFollowsTheKeyWord) {
  struct Case {
    const char* key;
    std::int32_t seed;
  };
  // seed = -(sum of (code × 256) × position)
  for (const Case& c : {Case{"", 0}, Case{"A", -16640}, Case{"AB", -(16640 + 33792)},
                        Case{"Vetra", -403712}, Case{"zzzzz", -(31232 * 15)}}) {
    // For "Vetra" the codes 86, 101, 116, 114 and 97 are each multiplied by 256 and by their
    // position, 1 to 5. That gives 22016 + 51712 + 89088 + 116736 + 124160 = 403712, which is then
    // negated.
    EXPECT_EQ(KeystreamGenerator::seedOf(c.key), c.seed) << c.key;
  }
}

TEST(KeystreamGeneratorTest, IsSplitMix64FromTheSeed) {
  // The published first outputs of SplitMix64 started from 0.
  KeystreamGenerator zero(0);
  EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4ull);
  EXPECT_EQ(zero.next(), 0x06C45D188009454Full);

  KeystreamGenerator bytes(0);
  // A key byte is the top byte of the next 64-bit value: 0xE220A8397B1DCDAF gives 0xE2.
  EXPECT_EQ(bytes.nextKeyByte(), 0xE2);
  EXPECT_EQ(bytes.nextKeyByte(), 0x6E);
  EXPECT_EQ(bytes.nextKeyByte(), 0x06);

  KeystreamGenerator draws(-403712);
  KeystreamGenerator keys(-403712);
  for (int i = 0; i < 1000; ++i) {
    const double draw = draws.draw();
    ASSERT_GE(draw, 0.0);
    ASSERT_LT(draw, 1.0);
    // Each draw, scaled by 256 and truncated, must equal the key byte from a second generator with
    // the same seed. This holds over 1000 steps, so both kinds of output take one value per step.
    ASSERT_EQ(static_cast<int>(draw * 256), keys.nextKeyByte()) << i;
  }
}

TEST(ScrambleFileTest, TwiceRestoresTheFileAndOnceCombinesWithTheKeystream) {
  BuilderFixture f;
  const std::string path = f.root.file("data.bin");
  // Three chunks of 102,400 bytes and a part.
  const std::string original = patternBytes(3 * 102'400 + 17, 5);
  writeFile(path, original);

  ASSERT_TRUE(ScrambleFile(f.files, path, "Qwert", f.clock).ok());
  const std::string scrambled = readFile(path);
  ASSERT_EQ(scrambled.size(), original.size());
  KeystreamGenerator keystream(KeystreamGenerator::seedOf("Qwert"));
  for (std::size_t i = 0; i < original.size(); ++i) {
    ASSERT_EQ(static_cast<unsigned char>(scrambled[i]),
              static_cast<unsigned char>(original[i]) ^ keystream.nextKeyByte())
        << "byte " << i;
  }
  // The work file is gone after a successful run.
  EXPECT_FALSE(fileExists(scrambleWorkPath(path)));

  ASSERT_TRUE(ScrambleFile(f.files, path, "Qwert", f.clock).ok());
  EXPECT_EQ(readFile(path), original);
  // For data.bin the work file is data.b.
  EXPECT_EQ(scrambleWorkPath(path), f.root.file("data.b"));
}

TEST(ScrambleFileTest, AFailedWriteLeavesTheFileAndNoWorkFile) {
  BuilderFixture f;
  const std::string path = f.root.file("data.bin");
  writeFile(path, "unchanged");
  f.files.failOn(FaultyFileSystem::Operation::Write, "data.b");
  // A failed write to the work file fails the run; the original keeps its bytes and the work file
  // is removed.
  ASSERT_FALSE(ScrambleFile(f.files, path, "Qwert", f.clock).ok());
  EXPECT_EQ(readFile(path), "unchanged");
  EXPECT_FALSE(fileExists(f.root.file("data.b")));
}

// The template in the program folder is the built player scrambled with the build's key word
// and this generator: unscrambling it byte by byte here gives the player back.
TEST(ScrambleFileTest, TheBuiltTemplateIsThePlayerScrambledWithTheKeyWord) {
  const std::string player = readFile(NIMBOSS_PLAYER_BINARY);
  const std::string stored = readFile(NIMBOSS_PLAYER_TEMPLATE);
  ASSERT_FALSE(player.empty());
  ASSERT_EQ(stored.size(), player.size());
  KeystreamGenerator keystream(KeystreamGenerator::seedOf(NIMBOSS_TEMPLATE_KEY_OF_BUILD));
  // Counting the mismatches, rather than asserting each byte, gives one failure for the whole
  // file.
  std::size_t differing = 0;
  for (std::size_t i = 0; i < player.size(); ++i) {
    const auto expected =
        static_cast<unsigned char>(static_cast<unsigned char>(player[i]) ^ keystream.nextKeyByte());
    if (static_cast<unsigned char>(stored[i]) != expected) ++differing;
  }
  EXPECT_EQ(differing, 0u);
  // The stored template must not start with the ELF magic.
  EXPECT_NE(stored.substr(0, 4),
            "\x7F"
            "ELF");
}

}  // namespace
