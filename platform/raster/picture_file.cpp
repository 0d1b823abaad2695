#include "platform/raster/picture_file.h"

#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QString>

#include <cstring>

namespace {

bool transposes(const QImageReader& reader) {
  return (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
}

PixelImage toPixelImage(const QImage& decoded) {
  const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
  PixelImage image(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    std::memcpy(image.row(y), rgb.constScanLine(y),
                static_cast<std::size_t>(rgb.width()) * sizeof(Pixel));
  }
  return image;
}

}  // namespace

std::optional<PictureSize> pictureSize(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return std::nullopt;
  if (transposes(reader)) return PictureSize{size.height(), size.width()};
  return PictureSize{size.width(), size.height()};
}

std::optional<PixelImage> decodePicture(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(true);
  // The reader scales before it turns the picture upright.
  reader.setScaledSize(transposes(reader) ? QSize(height, width) : QSize(width, height));
  reader.setQuality(100);
  QImage decoded = reader.read();
  if (decoded.isNull()) return std::nullopt;
  if (decoded.width() != width || decoded.height() != height) {
    decoded = decoded.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return toPixelImage(decoded);
}

std::optional<PixelImage> decodePicture(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(true);
  const QImage decoded = reader.read();
  if (decoded.isNull()) return std::nullopt;
  return toPixelImage(decoded);
}
