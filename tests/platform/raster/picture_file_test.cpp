/*
 * Writes test pictures with Qt as BMP, JPEG and PNG, then checks pictureSize and decodePicture.
 * The checks cover the reported size, decoding scaled straight to a requested size, applying an
 * EXIF orientation, and an empty result for an unreadable file, a missing file or a zero-width
 * request.
 */
#include "platform/raster/picture_file.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>

#include "tests/support/required_tool.h"
#include "tests/support/temp_root.h"

namespace {

// A picture whose left half is red and right half blue, written with Qt's own writer.
std::string writeHalves(const TempRoot& root, const char* name, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, x < width / 2 ? 0xFFFF0000 : 0xFF0000FF);
  }
  const std::string path = root.file(name);
  // Quality 100 keeps JPEG colour errors within the tolerance of 8 used below.
  EXPECT_TRUE(image.save(QString::fromStdString(path), nullptr, 100));
  return path;
}

// Compares the three low bytes channel by channel and ignores the top byte.
bool near(Pixel a, Pixel b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        tolerance) {
      return false;
    }
  }
  return true;
}

TEST(PictureFileTest, DecodesStraightToTheRequestedSize) {
  TempRoot root;
  for (const char* name : {"p.bmp", "p.jpg", "p.png"}) {
    const std::string path = writeHalves(root, name, 640, 480);
    const auto size = pictureSize(path);
    ASSERT_TRUE(size) << name;
    EXPECT_EQ(size->width, 640);
    EXPECT_EQ(size->height, 480);
    const auto picture = decodePicture(path, 200, 150);
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(picture->width(), 200);
    EXPECT_EQ(picture->height(), 150);
    // Points x = 20 and x = 180 lie far from the split at x = 100, so scaling blur at the edge
    // does not reach them.
    EXPECT_TRUE(near(picture->pixel(20, 75), pixelOf(0x0000FF), 8)) << name;   // red
    EXPECT_TRUE(near(picture->pixel(180, 75), pixelOf(0xFF0000), 8)) << name;  // blue
  }
}

TEST(PictureFileTest, HonoursTheExifOrientation) {
  TempRoot root;
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(0xFF00FF00);
  const std::string path = root.file("turned.jpg");
  QImageWriter writer(QString::fromStdString(path), "jpeg");
  if (!toolPresent(writer.supportsOption(QImageIOHandler::ImageTransformation),
                   "Qt's JPEG writer with orientation", "libqt6gui6")) {
    // Without orientation support in the writer, the test is skipped rather than failed.
    GTEST_SKIP() << "this Qt cannot write an orientation";
  }
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  ASSERT_TRUE(writer.write(image));
  const auto size = pictureSize(path);
  ASSERT_TRUE(size);
  // A 90-degree turn makes the stored 60×40 picture read as 40×60, so the reported size already
  // includes the orientation.
  EXPECT_EQ(size->width, 40);
  EXPECT_EQ(size->height, 60);
  const auto picture = decodePicture(path, 20, 30);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 20);
  EXPECT_EQ(picture->height(), 30);
}

TEST(PictureFileTest, UndecodableFilesGiveNothing) {
  TempRoot root;
  writeFile(root.file("text.bmp"), "this is not a picture");
  EXPECT_FALSE(pictureSize(root.file("text.bmp")));
  EXPECT_FALSE(decodePicture(root.file("text.bmp"), 10, 10));
  EXPECT_FALSE(decodePicture(root.file("missing.jpg"), 10, 10));
  // A zero width yields nothing, even for a file that decodes.
  EXPECT_FALSE(decodePicture(writeHalves(root, "p.bmp", 4, 4), 0, 10));
}

}  // namespace
