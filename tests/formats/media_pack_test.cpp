/*
 * Checks WriteMediaPack, which copies the background and then each item, in order, into one output
 * file, and CombineFiles, which joins a set length of each of two files. Progress goes to an
 * optional sink, with a wait on the test clock after each value. A source shorter than its
 * recorded length, or one that is gone, fails with its path in the message.
 */
#include "formats/media_pack.h"

#include <gtest/gtest.h>

#include "tests/builder/builder_fixture.h"

namespace {

TEST(MediaPackTest, ConcatenatesEveryFileAndReportsProgressPerChunk) {
  BuilderFixture f;
  MediaCollection media;
  media.background = MediaFile{f.media("bg.jpg", 5'000'000, 1), 5'000'000};
  media.items = {{f.media("empty.jpg", 0, 2), 0}, {f.media("b.bmp", 1000, 3), 1000}};
  media.imageCount = 2;

  const std::string out = f.root.file("out.res");
  // Total is 5,000,000 + 0 + 1,000 = 5,001,000. The background goes out in chunks of 2,048,000,
  // 2,048,000 and 904,000, giving 36, 73 and 89. The empty file adds no chunk and no value, and
  // the 1,000 bytes of b.bmp bring it to 90.
  ASSERT_TRUE(WriteMediaPack(f.files, out, media, &f.progress, f.clock).ok());
  EXPECT_EQ(readFile(out), readFile(media.background->path) + readFile(media.items[1].path));
  // Chunks of 2,048,000 bytes out of 5,001,000: floor(90 × written / total) after each.
  EXPECT_EQ(f.progress.shown, (std::vector<int>{36, 73, 89, 90}));
  // The progress display waits FrameDelay(20) after each value.
  EXPECT_EQ(f.clock.waits(), (std::vector<std::int32_t>{20, 20, 20, 20}));
}

TEST(MediaPackTest, WithoutASinkNothingIsReported) {
  BuilderFixture f;
  MediaCollection media;
  media.items = {{f.media("a.jpg", 300, 1), 300}};
  const std::string out = f.root.file("out.res");
  // With a null sink the bytes are still written in full, but no value is shown and the clock
  // never waits.
  ASSERT_TRUE(WriteMediaPack(f.files, out, media, nullptr, f.clock).ok());
  EXPECT_EQ(readFile(out).size(), 300u);
  EXPECT_TRUE(f.clock.waits().empty());
}

TEST(MediaPackTest, AFileThatShrankOrVanishedFailsNamingIt) {
  BuilderFixture f;
  MediaCollection media;
  const std::string shrunk = f.media("a.jpg", 100, 1);
  // The recorded length of 500 is more than the 100 bytes the file holds.
  media.items = {{shrunk, 500}};
  Status packed = WriteMediaPack(f.files, f.root.file("out.res"), media, nullptr, f.clock);
  ASSERT_FALSE(packed.ok());
  EXPECT_EQ(packed.message(), "Cannot read \"" + shrunk + "\": the file ends early");

  media.items = {{f.root.file("media/gone.jpg"), 10}};
  packed = WriteMediaPack(f.files, f.root.file("out.res"), media, nullptr, f.clock);
  ASSERT_FALSE(packed.ok());
  EXPECT_EQ(packed.message(),
            "Cannot read \"" + f.root.file("media/gone.jpg") + "\": No such file or directory");
}

TEST(MediaPackTest, CombineFilesTakesTheGivenLengthsOfEach) {
  BuilderFixture f;
  writeFile(f.root.file("first"), "ABCDEFG");
  writeFile(f.root.file("second"), "123456789");
  // Only the first 3 bytes of the first file are taken, "ABC", and all 9 of the second.
  ASSERT_TRUE(CombineFiles(f.files, f.root.file("first"), 3, f.root.file("second"), 9,
                           f.root.file("joined"), f.clock)
                  .ok());
  EXPECT_EQ(readFile(f.root.file("joined")), "ABC123456789");
}

}  // namespace
