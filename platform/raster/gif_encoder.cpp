/*
 * Encodes the frames collected by addFrame() into a string with giflib. encode() first checks
 * every frame against the first one's size. It then writes a logical screen without a global
 * colour table, a looping block when there is more than one frame, and, for each frame, a graphics
 * control block, an image descriptor carrying that frame's own palette, and its index rows. The
 * first failing giflib call stops further writing, and its error becomes the Failure.
 */
#include "platform/raster/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// The giflib output callback: UserData is the std::string handed to EGifOpen(), and each written
// block is appended to it. Returning the full length reports success.
int writeToString(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  return length;
}

struct IndexedFrame {
  std::vector<GifColorType> palette;  // a power of two entries
  std::vector<GifByteType> indexes;
};

// Exact palette when the frame has few colours; median cut otherwise.
IndexedFrame indexFrame(const PixelImage& image) {
  const auto count = static_cast<std::size_t>(image.width()) * image.height();
  IndexedFrame out;
  out.indexes.resize(count);
  // Maps colour to index in the order colours are first met. The mask drops the pixel's top byte,
  // so only red, green and blue count.
  std::map<Pixel, GifByteType> exact;
  bool fits = true;
  for (std::size_t i = 0; i < count && fits; ++i) {
    const Pixel p = image.data()[i] & 0xFFFFFF;
    auto found = exact.find(p);
    if (found == exact.end()) {
      // A 257th distinct colour abandons the exact palette and falls through to median cut.
      if (exact.size() == 256) {
        fits = false;
        break;
      }
      found = exact.emplace(p, static_cast<GifByteType>(exact.size())).first;
    }
    out.indexes[i] = found->second;
  }
  if (fits) {
    // The table size is a power of two of at least 2. For example, 3 colours give GifBitSize(3) =
    // 2 bits and 4 entries, with the unused entry left zeroed; a single colour still gets 2
    // entries.
    out.palette.resize(static_cast<std::size_t>(1)
                       << GifBitSize(static_cast<int>(std::max<std::size_t>(exact.size(), 2))));
    for (const auto& [p, index] : exact) {
      out.palette[index] = {static_cast<GifByteType>((p >> 16) & 0xFF),
                            static_cast<GifByteType>((p >> 8) & 0xFF),
                            static_cast<GifByteType>(p & 0xFF)};
    }
    return out;
  }
  // GifQuantizeBuffer takes separate red, green and blue planes, so each 0xFFRRGGBB pixel is split
  // into three.
  std::vector<GifByteType> red(count), green(count), blue(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Pixel p = image.data()[i];
    red[i] = static_cast<GifByteType>((p >> 16) & 0xFF);
    green[i] = static_cast<GifByteType>((p >> 8) & 0xFF);
    blue[i] = static_cast<GifByteType>(p & 0xFF);
  }
  int size = 256;
  out.palette.resize(256);
  GifQuantizeBuffer(static_cast<unsigned>(image.width()), static_cast<unsigned>(image.height()),
                    &size, red.data(), green.data(), blue.data(), out.indexes.data(),
                    out.palette.data());
  return out;
}

}  // namespace

void GifEncoder::addFrame(const PixelImage& frame, int delayCentiseconds) {
  // A negative delay is stored as 0.
  frames_.push_back({frame, std::max(delayCentiseconds, 0)});
}

Result<std::string> GifEncoder::encode() const {
  if (frames_.empty()) return Failure{"There is no picture to write"};
  const int width = frames_.front().image.width();
  const int height = frames_.front().image.height();
  for (const Frame& frame : frames_) {
    if (frame.image.width() != width || frame.image.height() != height) {
      return Failure{"The frames of an animation must all have the same size"};
    }
  }
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, writeToString, &error);
  if (gif == nullptr) return Failure{std::string("Cannot write a GIF: ") + GifErrorString(error)};
  // Marks the file as GIF89, the version that the graphics control and application extensions
  // belong to.
  EGifSetGifVersion(gif, true);
  // Colour resolution 8, background index 0 and no global colour table, so each frame has to carry
  // its own palette.
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_OK;
  if (ok && frames_.size() > 1) {
    // The NETSCAPE2.0 sub-block is 1 followed by a loop count of 0 in two little-endian bytes,
    // meaning repeat forever. A single frame gets no such block.
    const char loop[] = {1, 0, 0};  // repeat forever
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  for (const Frame& frame : frames_) {
    if (!ok) break;
    IndexedFrame indexed = indexFrame(frame.image);
    ColorMapObject* palette =
        GifMakeMapObject(static_cast<int>(indexed.palette.size()), indexed.palette.data());
    // No disposal and no transparent index. Each frame covers the whole screen, so it simply
    // replaces the previous one after `delay` hundredths of a second.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = frame.delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ok = palette != nullptr &&
         EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, width, height, false, palette) == GIF_OK;
    for (int y = 0; ok && y < height; ++y) {
      // Rows are written one at a time from the frame's index buffer, `width` indexes per row.
      ok = EGifPutLine(gif, indexed.indexes.data() + static_cast<std::size_t>(y) * width, width) ==
           GIF_OK;
    }
    // Freed on every pass, whether or not the writes succeeded.
    if (palette != nullptr) GifFreeMapObject(palette);
  }
  // Read before closing, since EGifCloseFile() releases `gif`. The error from a failed write is
  // reported in preference to the close's error.
  const int writeError = gif->Error;
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  if (!ok) {
    return Failure{std::string("Cannot write a GIF: ") +
                   GifErrorString(writeError ? writeError : error)};
  }
  return bytes;
}
