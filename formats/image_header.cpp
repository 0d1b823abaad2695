#include "formats/image_header.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

// After the start marker the reader hops from segment to segment. A hop out of the buffered
// bytes refills only this much, so a file with large metadata segments before its frame
// header is not read in full just to skip them.
constexpr std::size_t kHopRefillBytes = 4096;

constexpr unsigned char kMarkerPrefix = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kFirstFrameMarker = 0xC0;  // baseline
constexpr unsigned char kLastFrameMarker = 0xC3;   // lossless

// The frame header gives the number of components; the depth, 8 bits for each, fills a byte.
constexpr unsigned kMaxComponents = 255 / 8;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A run of consecutive bytes of an open file, refilled on demand. Reading at or past the end
// of the file fails the same way a failing disk does: the reader treats both as "cannot read".
class FileWindow {
 public:
  FileWindow(std::FILE* file, std::uint64_t size)
      : file_(file), size_(size), buffer_(kImageHeaderBlockBytes) {}

  std::uint64_t start() const { return start_; }
  std::size_t length() const { return length_; }
  const unsigned char* data() const { return buffer_.data(); }
  bool reachesEnd() const { return start_ + length_ >= size_; }

  // Holds up to `bytes` bytes from `offset` on, fewer where the file ends.
  bool fill(std::uint64_t offset, std::size_t bytes) {
    start_ = offset;
    length_ = 0;
    if (offset >= size_) return false;
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>({bytes, buffer_.size(), size_ - offset}));
    if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    if (std::fread(buffer_.data(), 1, wanted, file_) != wanted) return false;
    length_ = wanted;
    return true;
  }

  std::optional<std::uint8_t> byteAt(std::uint64_t offset) {
    if (offset < start_ || offset - start_ >= length_) {
      if (!fill(offset, kHopRefillBytes)) return std::nullopt;
    }
    return buffer_[static_cast<std::size_t>(offset - start_)];
  }

  std::optional<std::uint16_t> littleEndian16At(std::uint64_t offset) {
    const std::optional<std::uint8_t> low = byteAt(offset);
    const std::optional<std::uint8_t> high = byteAt(offset + 1);
    if (!low || !high) return std::nullopt;
    return static_cast<std::uint16_t>(*low | (*high << 8));
  }

  std::optional<std::uint16_t> bigEndian16At(std::uint64_t offset) {
    const std::optional<std::uint8_t> high = byteAt(offset);
    const std::optional<std::uint8_t> low = byteAt(offset + 1);
    if (!low || !high) return std::nullopt;
    return static_cast<std::uint16_t>(*low | (*high << 8));
  }

 private:
  std::FILE* file_;
  std::uint64_t size_;
  std::vector<unsigned char> buffer_;
  std::uint64_t start_ = 0;
  std::size_t length_ = 0;
};

bool startsWith(const FileWindow& window, std::string_view signature) {
  return window.start() == 0 && window.length() >= signature.size() &&
         std::memcmp(window.data(), signature.data(), signature.size()) == 0;
}

// ---------------------------------------------------------------------------------------------
// GIF and BMP: fixed offsets from the start of the file

std::optional<ImageHeaderInfo> readGif(FileWindow& window) {
  const std::optional<std::uint16_t> width = window.littleEndian16At(6);
  const std::optional<std::uint16_t> height = window.littleEndian16At(8);
  const std::optional<std::uint8_t> flags = window.byteAt(10);
  if (!width || !height || !flags) return std::nullopt;
  // The low three bits give the size of the global colour table: 2 ^ (field + 1) entries.
  const auto depth = static_cast<std::uint8_t>((*flags & 7) + 1);
  return ImageHeaderInfo{kImageFormatGif, *width, *height, depth};
}

std::optional<ImageHeaderInfo> readBmp(FileWindow& window) {
  // Width and height are 32-bit fields; only their low halves are read, so a top-down bitmap
  // (negative height) shows a large height rather than a negative one.
  const std::optional<std::uint16_t> width = window.littleEndian16At(18);
  const std::optional<std::uint16_t> height = window.littleEndian16At(22);
  const std::optional<std::uint8_t> depth = window.byteAt(28);
  if (!width || !height || !depth) return std::nullopt;
  return ImageHeaderInfo{kImageFormatBmp, *width, *height, *depth};
}

// ---------------------------------------------------------------------------------------------
// JPEG: search for the start marker, then hop over segments to the first frame header

// The first FF D8 FF that lies wholly in [begin, end), or nullptr. Eight start positions are
// tested at once: in `diff` a byte is zero exactly where all three bytes of the marker match,
// so the time per byte does not depend on the content (a file of FF padding included).
const unsigned char* findMarker(const unsigned char* begin, const unsigned char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  constexpr std::uint64_t kPrefixes = kOnes * kMarkerPrefix;
  constexpr std::uint64_t kStarts = kOnes * kStartOfImage;
  const unsigned char* at = begin;
  while (end - at >= 10) {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint64_t third = 0;
    std::memcpy(&first, at, 8);
    std::memcpy(&second, at + 1, 8);
    std::memcpy(&third, at + 2, 8);
    const std::uint64_t diff = (first ^ kPrefixes) | (second ^ kStarts) | (third ^ kPrefixes);
    if (((diff - kOnes) & ~diff & kHighBits) != 0) break;  // a marker starts in these eight
    at += 8;
  }
  for (; end - at >= 3; ++at) {
    if (at[0] == kMarkerPrefix && at[1] == kStartOfImage && at[2] == kMarkerPrefix) return at;
  }
  return nullptr;
}

// The offset of the first FF D8 FF in the file. `window` holds the first block of the file.
std::optional<std::uint64_t> findStartOfImage(FileWindow& window) {
  for (;;) {
    const unsigned char* const begin = window.data();
    if (const unsigned char* at = findMarker(begin, begin + window.length())) {
      return window.start() + static_cast<std::uint64_t>(at - begin);
    }
    if (window.reachesEnd()) return std::nullopt;
    // The next block starts with the last two bytes of this one, which may begin a marker.
    if (!window.fill(window.start() + window.length() - 2, kImageHeaderBlockBytes)) {
      return std::nullopt;
    }
  }
}

std::optional<ImageHeaderInfo> readFrameHeader(FileWindow& window, std::uint64_t marker) {
  const std::optional<std::uint16_t> height = window.bigEndian16At(marker + 4);
  const std::optional<std::uint16_t> width = window.bigEndian16At(marker + 6);
  const std::optional<std::uint8_t> components = window.byteAt(marker + 8);
  if (!height || !width || !components) return std::nullopt;
  // No real picture has this many components; a depth that does not fit the field is
  // treated as an unreadable header rather than shown wrapped around.
  if (*components > kMaxComponents) return std::nullopt;
  const auto depth = static_cast<std::uint8_t>(*components * 8);
  return ImageHeaderInfo{kImageFormatJpeg, *width, *height, depth};
}

std::optional<ImageHeaderInfo> readJpeg(FileWindow& window) {
  const std::optional<std::uint64_t> start = findStartOfImage(window);
  if (!start) return std::nullopt;
  // `at` walks over marker bytes: FF is a fill byte or the prefix of the next marker, C0 to C3
  // start a frame header, and any other byte starts a segment whose 16-bit length follows it
  // and counts the length bytes themselves. Every step moves forward, so the walk ends, at
  // the latest when it runs off the end of the file.
  std::uint64_t at = *start + 2;
  for (;;) {
    const std::optional<std::uint8_t> marker = window.byteAt(at);
    if (!marker) return std::nullopt;
    if (*marker >= kFirstFrameMarker && *marker <= kLastFrameMarker) {
      return readFrameHeader(window, at);
    }
    std::uint64_t last = at;
    if (*marker != kMarkerPrefix) {
      const std::optional<std::uint16_t> length = window.bigEndian16At(at + 1);
      if (!length) return std::nullopt;
      last = at + *length;
    }
    at = last + 1;
  }
}

std::optional<ImageHeaderInfo> readHeader(std::FILE* file, std::uint64_t size) {
  FileWindow window(file, size);
  if (!window.fill(0, kImageHeaderBlockBytes)) return std::nullopt;
  if (startsWith(window, "GIF")) return readGif(window);
  if (startsWith(window, "BM")) return readBmp(window);
  return readJpeg(window);
}

}  // namespace

ImageHeaderInfo ReadImageHeader(const std::string& path) noexcept {
  try {
    // Only regular files: opening a pipe could wait for a writer forever, and a device such
    // as /dev/zero has no end to search.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    const FileHandle file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr) return {};
    // The reader keeps its own buffer and reads large blocks; a second buffer would only copy.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    if (fseeko(file.get(), 0, SEEK_END) != 0) return {};
    const off_t size = ftello(file.get());
    if (size <= 0) return {};
    return readHeader(file.get(), static_cast<std::uint64_t>(size)).value_or(ImageHeaderInfo{});
  } catch (const std::bad_alloc&) {
    return {};
  }
}

std::string_view formatName(std::uint8_t format) {
  if (format >= ImageFormatNames.size()) return ImageFormatNames[0];
  return ImageFormatNames[format];
}

std::string pictureInfoText(const ImageHeaderInfo& info) {
  if (info.Format == 0 || info.Format >= ImageFormatNames.size()) {
    return std::string(formatName(kImageFormatNotRecognised));
  }
  std::string text(formatName(info.Format));
  text += ": " + std::to_string(info.Width) + "*" + std::to_string(info.Height) + "*";
  // Palette depths show their number of colours (4 bits "16", 8 bits "256"), direct colour
  // shows the bits ("24B"); the editor's own five suffixes are exactly these two rules.
  const unsigned depth = info.BitDepth;
  if (depth >= 1 && depth <= 8) return text + std::to_string(1u << depth);
  return text + std::to_string(depth) + "B";
}
