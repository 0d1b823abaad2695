// Reading picture headers: the worst cases for the JPEG search (a large file without a start
// marker) and for the segment walk (a frame header behind many large segments), and an ordinary
// large photo. The files are written once and stay in the page cache, so the numbers are for
// warm reads.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "formats/image_header.h"

namespace {

constexpr std::size_t kLargeFileBytes = 100 * 1024 * 1024;

// A file in the temporary folder, written on first use and removed when the program ends.
class BenchFile {
 public:
  BenchFile(const std::string& name, const std::function<void(const std::string&)>& write)
      : path_((std::filesystem::temp_directory_path() / name).string()) {
    write(path_);
  }
  ~BenchFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes that look like compressed data: every value occurs, FF about once in 256 bytes, but a
// start marker (FF D8 FF) never.
std::string noisyBytes(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (char& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    byte = static_cast<char>(state >> 56);
  }
  for (std::size_t i = 0; i + 2 < size; ++i) {
    if (bytes[i] == '\xFF' && bytes[i + 1] == '\xD8' && bytes[i + 2] == '\xFF') bytes[i + 1] = 0;
  }
  return bytes;
}

std::string be16(std::size_t v) {
  return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

std::string segment(unsigned char marker, const std::string& payload) {
  return std::string("\xFF") + static_cast<char>(marker) + be16(payload.size() + 2) + payload;
}

// SOI, about 100 MB of the largest possible metadata segments (as a camera's embedded
// colour profiles and previews would be, only more), then the frame header of a 6000 x 4000
// colour photo and the start of its scan.
std::string jpegBehindLargeSegments() {
  const std::string chunk = segment(0xE2, noisyBytes(65533));
  std::string bytes = "\xFF\xD8";
  bytes.reserve(kLargeFileBytes + 4096);
  while (bytes.size() + chunk.size() < kLargeFileBytes) bytes += chunk;
  bytes += segment(0xC0, std::string("\x08", 1) + be16(4000) + be16(6000) + "\x03" +
                             std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9));
  return bytes + segment(0xDA, std::string(12, '\0')) + noisyBytes(4096) + "\xFF\xD9";
}

void readHeaders(benchmark::State& state, const BenchFile& file, std::uint8_t expectedFormat) {
  for (auto _ : state) {
    const ImageHeaderInfo info = ReadImageHeader(file.path());
    if (info.Format != expectedFormat) {
      state.SkipWithError("the header was not read as expected");
      break;
    }
    benchmark::DoNotOptimize(info);
  }
}

// For files the reader searches from end to end: the rate at which it searches.
void reportBytesSearched(benchmark::State& state, const BenchFile& file) {
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(file.path())));
}

void BM_ReadImageHeader_NoMarker(benchmark::State& state) {
  static const BenchFile file("nimboss-header-bench-nomarker.bin", [](const std::string& path) {
    writeBytes(path, noisyBytes(kLargeFileBytes));
  });
  readHeaders(state, file, kImageFormatNotRecognised);
  reportBytesSearched(state, file);
}
BENCHMARK(BM_ReadImageHeader_NoMarker)->Unit(benchmark::kMillisecond);

// Every byte is FF, so every byte is a candidate the search has to look at.
void BM_ReadImageHeader_NoMarkerAllFF(benchmark::State& state) {
  static const BenchFile file("nimboss-header-bench-allff.bin", [](const std::string& path) {
    writeBytes(path, std::string(kLargeFileBytes, '\xFF'));
  });
  readHeaders(state, file, kImageFormatNotRecognised);
  reportBytesSearched(state, file);
}
BENCHMARK(BM_ReadImageHeader_NoMarkerAllFF)->Unit(benchmark::kMillisecond);

void BM_ReadImageHeader_JpegBehindLargeSegments(benchmark::State& state) {
  static const BenchFile file("nimboss-header-bench-segments.jpg", [](const std::string& path) {
    writeBytes(path, jpegBehindLargeSegments());
  });
  readHeaders(state, file, kImageFormatJpeg);
}
BENCHMARK(BM_ReadImageHeader_JpegBehindLargeSegments)->Unit(benchmark::kMillisecond);

// A 6000 x 4000 photo as ImageMagick writes it; skipped where convert is not installed.
void BM_ReadImageHeader_LargePhoto(benchmark::State& state) {
  static const BenchFile file("nimboss-header-bench-photo.jpg", [](const std::string& path) {
    const std::string command =
        "convert -size 6000x4000 gradient:red-blue -quality 92 '" + path + "'";
    if (std::system(command.c_str()) != 0) std::filesystem::remove(path);
  });
  if (!std::filesystem::exists(file.path())) {
    state.SkipWithError("convert could not make the photo");
    return;
  }
  readHeaders(state, file, kImageFormatJpeg);
}
BENCHMARK(BM_ReadImageHeader_LargePhoto)->Unit(benchmark::kMicrosecond);

}  // namespace
