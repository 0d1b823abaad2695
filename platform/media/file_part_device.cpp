#include "platform/media/file_part_device.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint64_t kLargest = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());

}  // namespace

FilePartDevice::FilePartDevice(const QString& path, std::uint64_t offset, std::uint64_t length)
    : file_(path),
      // A stretch that cannot lie in any file is made one that cannot be opened.
      offset_(offset > kLargest ? -1 : static_cast<qint64>(offset)),
      length_(length > kLargest - std::min(offset, kLargest) ? -1 : static_cast<qint64>(length)) {}

bool FilePartDevice::open(OpenMode mode) {
  if ((mode & WriteOnly) != 0 || offset_ < 0 || length_ < 0) return false;
  if (!file_.open(QIODevice::ReadOnly)) return false;
  if (file_.size() < offset_ + length_) {
    file_.close();
    return false;
  }
  // Unbuffered: pos() is then the place in the stretch every read starts at.
  return QIODevice::open(mode | ReadOnly | Unbuffered);
}

void FilePartDevice::close() {
  QIODevice::close();
  file_.close();
}

bool FilePartDevice::seek(qint64 position) {
  if (position < 0 || position > length_) return false;
  return QIODevice::seek(position);
}

qint64 FilePartDevice::readData(char* data, qint64 maxSize) {
  const qint64 at = pos();
  const qint64 wanted = std::min(maxSize, length_ - at);
  if (wanted <= 0) return 0;
  if (!file_.seek(offset_ + at)) return -1;
  return file_.read(data, wanted);
}
