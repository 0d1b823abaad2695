// Fuzzes the picture-header reader. Beyond not crashing: a header it does not recognise has
// every field 0, one it recognises has a known format, and the text shown for it names that
// format.

#include "formats/image_header.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzz::scratchPath("picture");
  fuzz::writeBytes(path, data, size);
  const ImageHeaderInfo info = ReadImageHeader(path);
  const std::string text = pictureInfoText(info);
  if (info.Format == kImageFormatNotRecognised) {
    fuzz::require(info.Width == 0 && info.Height == 0 && info.BitDepth == 0,
                  "an unrecognised header has no size or depth");
    fuzz::require(text == "---", "an unrecognised header shows as ---");
    return 0;
  }
  fuzz::require(info.Format == kImageFormatGif || info.Format == kImageFormatJpeg ||
                    info.Format == kImageFormatBmp,
                "a recognised header is a GIF, a JPEG or a BMP");
  fuzz::require(text.rfind(std::string(formatName(info.Format)) + ":", 0) == 0,
                "the text names the format");
  return 0;
}
