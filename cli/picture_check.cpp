#include "cli/picture_check.h"

#include <algorithm>
#include <filesystem>

#include "formats/image_header.h"
#include "platform/raster/picture_file.h"

Status checkDrawablePicture(const std::string& path) {
  const Failure unreadable{"the picture \"" + path + "\" cannot be read"};
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return unreadable;
  // The preview sizes a picture by its header and draws nothing when the header says nothing.
  const ImageHeaderInfo header = ReadImageHeader(path);
  if (header.Format == kImageFormatNotRecognised || header.Width <= 0 || header.Height <= 0) {
    return unreadable;
  }
  // The preview draws at most 200 x 150 pixels; decoding at that size is enough to know.
  if (!decodePicture(path, std::min(header.Width, 200), std::min(header.Height, 150))) {
    return unreadable;
  }
  return {};
}
