#include "formats/image_header.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_root.h"

static void PrintTo(const ImageHeaderInfo& info, std::ostream* out) {
  *out << "{Format " << int{info.Format} << ", " << info.Width << " x " << info.Height << ", "
       << int{info.BitDepth} << " bits}";
}

namespace {

const ImageHeaderInfo kUnrecognised{};

// ---------------------------------------------------------------------------------------------
// Fixtures written byte by byte from the file layouts

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

std::string le16(std::uint32_t v) {
  return bytes({int(v & 0xFF), int((v >> 8) & 0xFF)});
}
std::string le32(std::uint32_t v) {
  return le16(v & 0xFFFF) + le16(v >> 16);
}
std::string be16(std::uint32_t v) {
  return bytes({int((v >> 8) & 0xFF), int(v & 0xFF)});
}

// File header (14 bytes), info header (40 bytes: width at 18, height at 22, bits at 28) and a
// few pixel bytes.
std::string bmpFile(std::uint32_t width, std::uint32_t height, unsigned bits) {
  std::string file = "BM" + le32(70) + le32(0) + le32(54);
  file += le32(40) + le32(width) + le32(height) + le16(1) + le16(bits);
  file += le32(0) + le32(16) + le32(2835) + le32(2835) + le32(0) + le32(0);
  return file + std::string(16, '\x40');
}

// Signature, logical screen (width at 6, height at 8, flags at 10), a two-entry colour table
// and the trailer.
std::string gifFile(unsigned width, unsigned height, int flags) {
  return "GIF89a" + le16(width) + le16(height) + bytes({flags, 0, 0}) +
         bytes({0, 0, 0, 255, 255, 255}) + ";";
}

const std::string kStartOfImage = bytes({0xFF, 0xD8});
const std::string kEndOfImage = bytes({0xFF, 0xD9});

// A marker segment: FF, the marker, a 16-bit big-endian length that counts itself, the payload.
std::string segment(int marker, std::string_view payload) {
  return bytes({0xFF, marker}) + be16(static_cast<std::uint32_t>(payload.size() + 2)) +
         std::string(payload);
}

std::string frame(int marker, unsigned width, unsigned height, unsigned components) {
  std::string payload = bytes({8}) + be16(height) + be16(width) + bytes({int(components)});
  for (unsigned c = 1; c <= components; ++c) payload += bytes({int(c), 0x11, 0});
  return segment(marker, payload);
}

std::string jfif() {
  return segment(0xE0, std::string("JFIF\0", 5) + bytes({1, 1, 0, 0, 1, 0, 1, 0, 0}));
}
std::string quantTable() {
  return segment(0xDB, bytes({0}) + std::string(64, '\x10'));
}
std::string huffmanTable() {
  return segment(0xC4, bytes({0x00, 1}) + std::string(15, '\0') + "A");
}
std::string scan() {
  return segment(0xDA, bytes({1, 1, 0, 0, 63, 0})) + bytes({0x12, 0xFF, 0x00, 0x34}) + kEndOfImage;
}

// A complete small JPEG as an ordinary encoder writes it.
std::string jpegFile(unsigned width, unsigned height, unsigned components, int frameMarker = 0xC0) {
  return kStartOfImage + jfif() + quantTable() + frame(frameMarker, width, height, components) +
         huffmanTable() + scan();
}

// Bytes without FF, so no start marker can hide in them.
std::string filler(std::size_t size) {
  std::string out(size, '\0');
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 7 + 3) % 251);
  return out;
}

ImageHeaderInfo readBytes(const TempRoot& root, std::string_view name, std::string_view content) {
  const std::string path = root.file(name);
  writeFile(path, content);
  return ReadImageHeader(path);
}

// ---------------------------------------------------------------------------------------------
// Whole files: the bytes decide format, size and depth

struct HeaderCase {
  std::string name;
  std::string content;
  ImageHeaderInfo expected;
};

// Test names already say which case failed; the bytes would only fill the log.
void PrintTo(const HeaderCase& headerCase, std::ostream* out) {
  *out << headerCase.name;
}

class ReadImageHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(ReadImageHeaderTest, ReadsWhatTheBytesSay) {
  TempRoot root;
  EXPECT_EQ(readBytes(root, "picture", GetParam().content), GetParam().expected);
}

std::string caseName(const testing::TestParamInfo<HeaderCase>& info) {
  return info.param.name;
}

std::vector<HeaderCase> bmpCases() {
  return {
      {"TrueColour1024x768", bmpFile(1024, 768, 24), {kImageFormatBmp, 1024, 768, 24}},
      {"Palette", bmpFile(3, 2, 8), {kImageFormatBmp, 3, 2, 8}},
      {"SixteenBitSizesAreUnsigned",
       bmpFile(65535, 40000, 32),
       {kImageFormatBmp, 65535, 40000, 32}},
      // Only the low 16 bits of the 32-bit fields count: 0x12345 shows as 0x2345, and a
      // top-down bitmap's height of -768 as 0xFD00.
      {"LowHalvesOfWideFields",
       bmpFile(0x12345, static_cast<std::uint32_t>(-768), 24),
       {kImageFormatBmp, 0x2345, 0xFD00, 24}},
      {"JpegInsideDoesNotMatter",
       bmpFile(10, 20, 4) + jpegFile(640, 480, 3),
       {kImageFormatBmp, 10, 20, 4}},
  };
}
INSTANTIATE_TEST_SUITE_P(Bmp, ReadImageHeaderTest, testing::ValuesIn(bmpCases()), caseName);

std::vector<HeaderCase> gifCases() {
  return {
      {"ColourTableField0", gifFile(320, 200, 0x80), {kImageFormatGif, 320, 200, 1}},
      {"ColourTableField3", gifFile(320, 200, 0x83), {kImageFormatGif, 320, 200, 4}},
      {"ColourTableField7", gifFile(320, 200, 0xF7), {kImageFormatGif, 320, 200, 8}},
      {"OnlyTheLowThreeBitsCount", gifFile(1, 1, 0x7A), {kImageFormatGif, 1, 1, 3}},
      {"SixteenBitSizesAreUnsigned",
       gifFile(65535, 32768, 0x86),
       {kImageFormatGif, 65535, 32768, 7}},
      {"OlderSignature", "GIF87a" + gifFile(7, 9, 0x81).substr(6), {kImageFormatGif, 7, 9, 2}},
      {"JpegInsideDoesNotMatter",
       gifFile(5, 6, 0x81) + jpegFile(640, 480, 3),
       {kImageFormatGif, 5, 6, 2}},
  };
}
INSTANTIATE_TEST_SUITE_P(Gif, ReadImageHeaderTest, testing::ValuesIn(gifCases()), caseName);

std::vector<HeaderCase> jpegCases() {
  const ImageHeaderInfo vga{kImageFormatJpeg, 640, 480, 24};
  // An EXIF block with an embedded thumbnail: its own start marker and frame header must be
  // skipped with the block.
  const std::string thumbnail = jpegFile(160, 120, 3);
  const std::string exif = segment(0xE1, std::string("Exif\0\0II*\0", 10) + thumbnail);

  std::string manySmallSegments = kStartOfImage;
  for (int i = 0; manySmallSegments.size() < 3 * kImageHeaderBlockBytes; ++i) {
    manySmallSegments += segment(0xFE, filler(static_cast<std::size_t>(i % 37)));
  }
  std::string largeSegments = kStartOfImage;
  for (int i = 0; i < 4; ++i) largeSegments += segment(0xE2, filler(65533));

  return {
      {"Baseline", jpegFile(640, 480, 3), vga},
      {"FrameRightAfterStart", kStartOfImage + frame(0xC0, 640, 480, 3), vga},
      {"ExifBeforeFrame", kStartOfImage + exif + quantTable() + frame(0xC0, 640, 480, 3) + scan(),
       vga},
      {"ExtendedSequential", jpegFile(640, 480, 3, 0xC1), vga},
      {"Progressive", jpegFile(1920, 1080, 3, 0xC2), {kImageFormatJpeg, 1920, 1080, 24}},
      {"FirstFrameIsLossless",
       kStartOfImage + frame(0xC3, 100, 50, 1) + frame(0xC0, 640, 480, 3) + scan(),
       {kImageFormatJpeg, 100, 50, 8}},
      // Huffman (C4), arithmetic-coding (CC) and reserved (C8) segments share the frame
      // markers' range but are skipped by their lengths.
      {"OtherC0RangeMarkersAreSkipped",
       kStartOfImage + huffmanTable() + segment(0xCC, "ab") + segment(0xC8, "") +
           frame(0xC2, 640, 480, 3),
       vga},
      {"Grey", jpegFile(64, 48, 1), {kImageFormatJpeg, 64, 48, 8}},
      {"Cmyk", jpegFile(64, 48, 4), {kImageFormatJpeg, 64, 48, 32}},
      {"SixteenBitSizesAreUnsigned",
       jpegFile(65535, 65000, 3),
       {kImageFormatJpeg, 65535, 65000, 24}},
      {"MostComponentsThatFit", jpegFile(8, 8, 31), {kImageFormatJpeg, 8, 8, 248}},
      {"LeadingGarbage",
       filler(1000) + bytes({0xFF, 0xD8, 0x00, 0xFF, 0xFF, 0xD9, 0xFF}) + jpegFile(640, 480, 3),
       vga},
      {"FillBytesBeforeMarkers",
       kStartOfImage + bytes({0xFF, 0xFF, 0xFF}) + jfif() + bytes({0xFF, 0xFF}) +
           frame(0xC0, 640, 480, 3),
       vga},
      {"LongFillRunAcrossBlocks",
       kStartOfImage + std::string(2 * kImageHeaderBlockBytes + 5, '\xFF') +
           frame(0xC0, 640, 480, 3),
       vga},
      {"ManySmallSegmentsAcrossBlocks", manySmallSegments + frame(0xC0, 640, 480, 3), vga},
      {"LargeSegmentsAcrossBlocks", largeSegments + frame(0xC0, 640, 480, 3), vga},
      {"FirstStartMarkerWins", jpegFile(640, 480, 3) + jpegFile(32, 32, 1), vga},
      // Length 0 steps to the length's first byte (00), which is then read as a marker whose
      // length 0003 ends on the byte before FF C0.
      {"SegmentLengthZero",
       kStartOfImage + bytes({0xFF, 0xE0, 0x00, 0x00, 0x03, 0xAA}) + frame(0xC0, 640, 480, 3), vga},
      // Length 1 steps to the length's second byte (01), read as a marker of length 0002.
      {"SegmentLengthOne",
       kStartOfImage + bytes({0xFF, 0xE0, 0x00, 0x01, 0x00, 0x02}) + frame(0xC0, 640, 480, 3), vga},
  };
}
INSTANTIATE_TEST_SUITE_P(Jpeg, ReadImageHeaderTest, testing::ValuesIn(jpegCases()), caseName);

std::vector<HeaderCase> unrecognisedCases() {
  const std::string vgaFrame = frame(0xC0, 640, 480, 3);
  return {
      {"Empty", "", kUnrecognised},
      {"Text", "These are my holiday notes.\nDay one: rain.\n", kUnrecognised},
      {"NoStartMarker", filler(5000) + bytes({0xFF, 0xD8, 0x00, 0xFF, 0xD9, 0xFF}) + vgaFrame,
       kUnrecognised},
      {"StartMarkerAtTheVeryEnd", filler(100) + bytes({0xFF, 0xD8, 0xFF}), kUnrecognised},
      {"FrameHeaderCutShort", kStartOfImage + jfif() + vgaFrame.substr(0, 8), kUnrecognised},
      {"SegmentRunsPastTheEnd", kStartOfImage + bytes({0xFF, 0xE1, 0x13, 0x88}) + filler(100),
       kUnrecognised},
      {"NoFrameBeforeTheEnd", kStartOfImage + jfif() + quantTable(), kUnrecognised},
      // 32 components would need a depth of 256 bits, which the depth field cannot hold.
      {"DepthDoesNotFit", jpegFile(8, 8, 32), kUnrecognised},
      // A file that starts like a BMP is read as one; it is too short, and is not searched
      // for a JPEG instead.
      {"ShortBmpIsNotSearched", "BM" + kStartOfImage + vgaFrame, kUnrecognised},
  };
}
INSTANTIATE_TEST_SUITE_P(Unrecognised, ReadImageHeaderTest, testing::ValuesIn(unrecognisedCases()),
                         caseName);

// ---------------------------------------------------------------------------------------------
// Files that end early

TEST(ReadImageHeaderEndOfFileTest, AnyValuePastTheEndMakesTheWholeHeaderUnrecognised) {
  TempRoot root;
  const std::string jpegHead = kStartOfImage + jfif() + quantTable() + frame(0xC2, 640, 480, 3);
  // The last byte each format reads: GIF flags at 10, BMP bits at 28, the JPEG component count
  // 8 bytes after its frame marker.
  const std::size_t jpegEnd = jpegHead.size() - 3 * 3;
  const struct {
    std::string_view name;
    std::string content;
    std::size_t bytesNeeded;
    ImageHeaderInfo expected;
  } files[] = {
      {"GIF", gifFile(320, 200, 0x83), 11, {kImageFormatGif, 320, 200, 4}},
      {"BMP", bmpFile(1024, 768, 24), 29, {kImageFormatBmp, 1024, 768, 24}},
      {"JPEG", jpegHead, jpegEnd, {kImageFormatJpeg, 640, 480, 24}},
  };
  for (const auto& file : files) {
    for (std::size_t length = 0; length < file.bytesNeeded; ++length) {
      SCOPED_TRACE("first " + std::to_string(length) + " bytes of a " + std::string(file.name));
      EXPECT_EQ(readBytes(root, "cut", file.content.substr(0, length)), kUnrecognised);
    }
    EXPECT_EQ(readBytes(root, "cut", file.content.substr(0, file.bytesNeeded)), file.expected);
  }
}

// ---------------------------------------------------------------------------------------------
// The start marker around the boundaries of the blocks the search reads

// Every offset from a little before to a little after the first two block boundaries.
std::vector<std::size_t> offsetsAroundBlockBoundaries() {
  std::vector<std::size_t> offsets;
  for (std::size_t boundary : {kImageHeaderBlockBytes, 2 * kImageHeaderBlockBytes}) {
    for (std::size_t offset = boundary - 12; offset <= boundary + 2; ++offset) {
      offsets.push_back(offset);
    }
  }
  return offsets;
}

TEST(ReadImageHeaderBlockTest, FindsTheStartMarkerAtEveryOffsetAroundBlockBoundaries) {
  TempRoot root;
  // A second, different picture later in the file shows when the first marker was missed.
  const std::string first = jpegFile(640, 480, 3);
  const std::string second = jpegFile(17, 19, 1);
  for (std::size_t offset : offsetsAroundBlockBoundaries()) {
    SCOPED_TRACE("start marker at " + std::to_string(offset));
    const std::string content = filler(offset) + first + filler(3000) + second;
    EXPECT_EQ(readBytes(root, "split.jpg", content),
              (ImageHeaderInfo{kImageFormatJpeg, 640, 480, 24}));
  }
}

TEST(ReadImageHeaderBlockTest, PartialMarkersAroundBlockBoundariesAreNotTakenForOne) {
  TempRoot root;
  const std::string later = jpegFile(17, 19, 1);
  const std::string nearMisses[] = {bytes({0xFF, 0xD8, 0x00}), bytes({0xFF, 0xD8, 0xD8, 0xFF}),
                                    bytes({0xFF, 0xFF, 0xD8, 0x00}), bytes({0xD8, 0xFF, 0x00})};
  for (const std::string& nearMiss : nearMisses) {
    for (std::size_t offset : offsetsAroundBlockBoundaries()) {
      SCOPED_TRACE("near miss of " + std::to_string(nearMiss.size()) + " bytes at " +
                   std::to_string(offset));
      const std::string content = filler(offset) + nearMiss + filler(500) + later;
      EXPECT_EQ(readBytes(root, "near.jpg", content),
                (ImageHeaderInfo{kImageFormatJpeg, 17, 19, 8}));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// What the reader does not look at, and files it cannot read

TEST(ReadImageHeaderFileTest, TheBytesDecideNotTheName) {
  TempRoot root;
  EXPECT_EQ(readBytes(root, "holiday.gif", jpegFile(800, 600, 3)),
            (ImageHeaderInfo{kImageFormatJpeg, 800, 600, 24}));
  EXPECT_EQ(readBytes(root, "notes.bmp", "Shopping: bread, milk, film for the camera.\n"),
            kUnrecognised);
}

TEST(ReadImageHeaderFileTest, WhatCannotBeReadIsUnrecognised) {
  TempRoot root;
  EXPECT_EQ(ReadImageHeader(root.file("missing.jpg")), kUnrecognised);
  EXPECT_EQ(ReadImageHeader(root.file("missing-folder/a.bmp")), kUnrecognised);
  EXPECT_EQ(ReadImageHeader(""), kUnrecognised);
  EXPECT_EQ(ReadImageHeader(root.path()), kUnrecognised);  // a folder
  // A pipe with no writer: opening it for reading would wait for ever.
  const std::string pipe = root.file("pipe.jpg");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadImageHeader(pipe), kUnrecognised);
}

// ---------------------------------------------------------------------------------------------
// Names and the information text

TEST(ImageFormatNamesTest, EveryCodeHasANameAndUnknownCodesShowDashes) {
  const struct {
    int format;
    std::string_view name;
  } cases[] = {{0, "---"}, {1, "PNG"}, {2, "GIF"},   {3, "JPG"},
               {4, "BMP"}, {5, "---"}, {254, "---"}, {255, "---"}};
  for (const auto& c : cases) {
    EXPECT_EQ(formatName(static_cast<std::uint8_t>(c.format)), c.name) << "format " << c.format;
  }
}

TEST(PictureInfoTextTest, ShowsNameSizeAndColourSuffix) {
  const struct {
    ImageHeaderInfo info;
    std::string_view text;
  } cases[] = {
      // The editor's own suffixes.
      {{kImageFormatJpeg, 640, 480, 24}, "JPG: 640*480*24B"},
      {{kImageFormatGif, 320, 200, 4}, "GIF: 320*200*16"},
      {{kImageFormatGif, 320, 200, 8}, "GIF: 320*200*256"},
      {{kImageFormatBmp, 1024, 768, 16}, "BMP: 1024*768*16B"},
      {{kImageFormatBmp, 1024, 768, 32}, "BMP: 1024*768*32B"},
      // Other palette depths show their number of colours.
      {{kImageFormatGif, 1, 1, 1}, "GIF: 1*1*2"},
      {{kImageFormatGif, 1, 1, 2}, "GIF: 1*1*4"},
      {{kImageFormatGif, 1, 1, 3}, "GIF: 1*1*8"},
      {{kImageFormatGif, 1, 1, 5}, "GIF: 1*1*32"},
      {{kImageFormatGif, 1, 1, 6}, "GIF: 1*1*64"},
      {{kImageFormatGif, 1, 1, 7}, "GIF: 1*1*128"},
      // Any other depth shows its bits.
      {{kImageFormatBmp, 7, 9, 0}, "BMP: 7*9*0B"},
      {{kImageFormatJpeg, 7, 9, 248}, "JPG: 7*9*248B"},
      {{kImageFormatBmp, 65535, 65535, 12}, "BMP: 65535*65535*12B"},
      {{kImageFormatPng, 2, 3, 24}, "PNG: 2*3*24B"},
      // Nothing recognised: only the dashes, whatever the other fields hold.
      {{}, "---"},
      {{kImageFormatNotRecognised, 640, 480, 24}, "---"},
      {{0, 640, 480, 24}, "---"},
      {{9, 640, 480, 24}, "---"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pictureInfoText(c.info), c.text);
  }
}

}  // namespace
