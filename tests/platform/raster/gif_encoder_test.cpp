/*
 * Encodes frames with GifEncoder and reads the bytes back with Qt's GIF reader, checking frame
 * count, endless looping, per-frame delays and colours. It also checks that a frame set with
 * mismatched sizes, or with no frames at all, fails to encode. Each ok() is checked before the
 * Result is dereferenced.
 */
#include "platform/raster/gif_encoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace {

// The caller owns data and buffer because the reader keeps using the device after this returns,
// and QBuffer keeps a pointer to the byte array, so both must outlive the reader.
QImageReader readerOf(const std::string& bytes, QBuffer& buffer, QByteArray& data) {
  data = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  buffer.setBuffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer, "gif");
}

TEST(GifEncoderTest, AnAnimationKeepsItsFramesDelaysAndExactColours) {
  // pixelOf takes red in the low byte, so 0x0000FF reads back from Qt as 0xFF0000.
  PixelImage red(8, 6, pixelOf(0x0000FF));
  PixelImage split = red;
  split.fillRect(4, 0, 4, 6, pixelOf(0x00FF00));
  GifEncoder encoder;
  encoder.addFrame(red, 4);
  encoder.addFrame(split, 10);
  const Result<std::string> gif = encoder.encode();
  ASSERT_TRUE(gif.ok());
  EXPECT_EQ(gif->substr(0, 6), "GIF89a");

  QBuffer buffer;
  QByteArray data;
  QImageReader reader = readerOf(*gif, buffer, data);
  EXPECT_EQ(reader.imageCount(), 2);
  EXPECT_EQ(reader.loopCount(), -1);  // forever
  const QImage first = reader.read();
  EXPECT_EQ(first.size(), QSize(8, 6));
  EXPECT_EQ(first.pixel(7, 5) & 0xFFFFFF, 0xFF0000u);
  // Delays are given in hundredths of a second: 4 becomes 40 ms and 10 becomes 100 ms.
  EXPECT_EQ(reader.nextImageDelay(), 40);  // the first frame shows for 40 ms
  const QImage second = reader.read();
  EXPECT_EQ(reader.nextImageDelay(), 100);
  EXPECT_EQ(second.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(second.pixel(6, 1) & 0xFFFFFF, 0x00FF00u);
}

TEST(GifEncoderTest, ManyColoursAreQuantizedAndMismatchedSizesRefused) {
  PixelImage rich(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) rich.setPixel(x, y, pixelOf(colourOf(x * 4, y * 4, 128)));
  }
  GifEncoder encoder;
  encoder.addFrame(rich, 0);
  const Result<std::string> gif = encoder.encode();
  ASSERT_TRUE(gif.ok());
  QBuffer buffer;
  QByteArray data;
  QImageReader reader = readerOf(*gif, buffer, data);
  const QImage decoded = reader.read();
  ASSERT_EQ(decoded.size(), QSize(64, 64));
  const QRgb corner = decoded.pixel(63, 63);
  // The corner pixel was colourOf(252, 252, 128) at x = y = 63; quantizing to a palette may move
  // each channel by up to 24.
  EXPECT_NEAR(qRed(corner), 252, 24);
  EXPECT_NEAR(qGreen(corner), 252, 24);

  // This 3×3 frame differs in size from the 64×64 frame already added, and encode refuses the set.
  encoder.addFrame(PixelImage(3, 3), 1);
  EXPECT_FALSE(encoder.encode().ok());
  EXPECT_FALSE(GifEncoder().encode().ok());
}

}  // namespace
