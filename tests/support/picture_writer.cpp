/*
 * Writes a test picture of one colour with Qt: the image is filled with the colour's red, green
 * and blue parts and saved, a failed save records a non-fatal failure naming the path, and the
 * path is returned either way.
 */
#include "tests/support/picture_writer.h"

#include <gtest/gtest.h>

#include <QImage>

std::string writePicture(const TempRoot& root, const std::string& name, Colour colour, int width,
                         int height, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
  const std::string path = root.file(name);
  EXPECT_TRUE(image.save(QString::fromStdString(path), format)) << path;
  return path;
}
