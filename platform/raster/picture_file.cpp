/*
 * Reads picture sizes and decoded pixels through Qt's QImageReader, from a file path or from bytes
 * in memory, and writes PNG files. The size and decode helpers turn on the reader's automatic
 * orientation, so sizes and pixels come out the way the picture is meant to be shown. Decoded
 * pictures are converted to RGB32, which matches Pixel, and copied row by row into a PixelImage.
 */
#include "platform/raster/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QString>

#include <cstring>

namespace {

// A 90-degree turn in the file's orientation swaps width and height once the picture is upright.
bool transposes(const QImageReader& reader) {
  return (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
}

PixelImage toPixelImage(const QImage& decoded) {
  const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
  PixelImage image(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    // Copied per row, since the QImage's rows and the PixelImage's rows need not lie at the same
    // stride.
    std::memcpy(image.row(y), rgb.constScanLine(y),
                static_cast<std::size_t>(rgb.width()) * sizeof(Pixel));
  }
  return image;
}

std::optional<PictureSize> sizeFrom(QImageReader& reader) {
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // An unreadable picture or one with zero area yields no size.
  if (!size.isValid() || size.isEmpty()) return std::nullopt;
  if (transposes(reader)) return PictureSize{size.height(), size.width()};
  return PictureSize{size.width(), size.height()};
}

std::optional<PixelImage> decodeFrom(QImageReader& reader, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  reader.setAutoTransform(true);
  // The reader scales before it turns the picture upright.
  reader.setScaledSize(transposes(reader) ? QSize(height, width) : QSize(width, height));
  reader.setQuality(100);
  QImage decoded = reader.read();
  if (decoded.isNull()) return std::nullopt;
  // When the reader did not deliver the requested size, the picture is scaled here to exactly
  // width × height, without keeping its proportions.
  if (decoded.width() != width || decoded.height() != height) {
    decoded = decoded.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return toPixelImage(decoded);
}

// A read-only device over bytes the caller keeps alive.
struct BytesDevice {
  // fromRawData copies nothing, so the caller's bytes must outlive the device. `data` is declared
  // before `buffer`, so it already exists when the buffer is pointed at it.
  explicit BytesDevice(std::string_view bytes)
      : data(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
        buffer(&data) {
    buffer.open(QIODevice::ReadOnly);
  }
  QByteArray data;
  QBuffer buffer;
};

}  // namespace

std::optional<PictureSize> pictureSize(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  return sizeFrom(reader);
}

PictureSize shownPictureSize(const std::string& path, int storedWidth, int storedHeight) {
  // A square stored size reads the same either way, so the file is opened only when a swap could
  // matter. For example, stored 640×480 with the file upright at 480×640 gives 480×640.
  if (storedWidth != storedHeight) {
    if (const auto size = pictureSize(path);
        size && size->width == storedHeight && size->height == storedWidth) {
      return {storedHeight, storedWidth};
    }
  }
  return {storedWidth, storedHeight};
}

std::optional<PixelImage> decodePicture(const std::string& path, int width, int height) {
  QImageReader reader(QString::fromStdString(path));
  return decodeFrom(reader, width, height);
}

std::optional<PictureSize> pictureSizeOfData(std::string_view bytes) {
  BytesDevice device(bytes);
  QImageReader reader(&device.buffer);
  return sizeFrom(reader);
}

std::optional<PixelImage> decodePictureData(std::string_view bytes, int width, int height) {
  BytesDevice device(bytes);
  QImageReader reader(&device.buffer);
  return decodeFrom(reader, width, height);
}

bool savePng(const PixelImage& picture, const std::string& path) {
  const QImage view(reinterpret_cast<const uchar*>(picture.data()), picture.bufferWidth(),
                    picture.bufferHeight(), picture.bufferWidth() * static_cast<int>(sizeof(Pixel)),
                    QImage::Format_RGB32);
  // Fast compression: frames of an effect are written by the hundred.
  constexpr int kFastPngQuality = 90;
  return view.save(QString::fromStdString(path), "PNG", kFastPngQuality);
}

// Decodes at the file's own size, turned upright, with no scaling.
std::optional<PixelImage> decodePicture(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(true);
  const QImage decoded = reader.read();
  if (decoded.isNull()) return std::nullopt;
  return toPixelImage(decoded);
}
