#pragma once

// ReadImageHeader: learns the format, pixel size and colour depth of a GIF, JPEG or BMP file
// from the few bytes that carry them, without decoding the picture and without checking that
// the rest of the file is a valid picture. It never fails: a file it cannot open or read, or
// does not recognise, gives Format 255 with every other field 0. pictureInfoText turns the
// result into the one-line text the editor shows under the preview.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Format codes of ImageHeaderInfo. PNG has a code and a name but the reader never produces it.
constexpr std::uint8_t kImageFormatPng = 1;
constexpr std::uint8_t kImageFormatGif = 2;
constexpr std::uint8_t kImageFormatJpeg = 3;
constexpr std::uint8_t kImageFormatBmp = 4;
constexpr std::uint8_t kImageFormatNotRecognised = 255;

// The names shown for the format codes, indexed by code; "---" stands for no picture.
inline constexpr std::array<std::string_view, 5> ImageFormatNames = {"---", "PNG", "GIF", "JPG",
                                                                     "BMP"};

// A JPEG's start marker may lie anywhere in a file, so the reader searches the file in blocks
// of this many bytes. Consecutive blocks overlap, so a marker split between two is found.
constexpr std::size_t kImageHeaderBlockBytes = 64 * 1024;

struct ImageHeaderInfo {
  std::uint8_t Format = kImageFormatNotRecognised;
  std::int32_t Width = 0;     // pixels
  std::int32_t Height = 0;    // pixels
  std::uint8_t BitDepth = 0;  // bits per pixel

  friend bool operator==(const ImageHeaderInfo&, const ImageHeaderInfo&) = default;
};

// Reads the header of the picture file at `path`. The first bytes decide the format, never
// the file name: "GIF" and "BM" at the start mean GIF and BMP; otherwise the file is a JPEG
// when FF D8 FF stands anywhere in it, and its first frame header gives size and depth. A
// value that would lie past the end of the file makes the whole result unrecognised.
ImageHeaderInfo ReadImageHeader(const std::string& path) noexcept;

// The name of a format code; "---" for 255 and every code without a name.
std::string_view formatName(std::uint8_t format);

// "JPG: 640*480*24B": name, size and a colour suffix ("*16" for 4 bits, "*256" for 8, "*16B",
// "*24B" and "*32B" for 16, 24 and 32). Other palette depths (1 to 7 bits) show the number of
// colours the same way, "*2" to "*128"; any other depth shows itself followed by "B". A
// header that was not recognised shows only "---".
std::string pictureInfoText(const ImageHeaderInfo& info);
