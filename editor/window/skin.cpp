#include "editor/window/skin.h"

#include <QImage>

void Skin::read(const std::string& path) {
  file_ = path;
  // A broken directory keeps what could be read, as the format's rules say; the pictures of
  // the missing entries simply come back empty.
  (void)readSkinIndexFile(path, index_);
  readSkinColorsFile(skinColorsPath(path), colors_);
}

bool Skin::readColors(const std::string& path) {
  return readSkinColorsFile(path, colors_);
}

QPixmap Skin::picture(std::string_view name) const {
  const Result<std::string> bytes = readSkinEntry(file_, index_, name);
  if (!bytes || bytes->empty()) return {};
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                          static_cast<int>(bytes->size()))) {
    return {};
  }
  return QPixmap::fromImage(image);
}
