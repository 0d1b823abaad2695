// Peak memory of playing one long song packed inside a screen saver: from its stretch of the
// screen saver's file (what the player does) beside a copy of it held in memory whole. Each is
// measured as the peak resident set (VmHWM) of a fresh process, song_play_peak, that plays the
// song for a second; "none" gives what that process takes with no song at all. The song is a
// 16-bit stereo WAV of a tone at 44.1 kHz, written once into the build folder between other
// bytes, the way a pack holds it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "bench/peak_memory.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kSeconds = 600;  // ten minutes: about 101 MiB
constexpr std::uint64_t kPrefix = 4096;

void put32(std::ofstream& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
void put16(std::ofstream& out, std::uint16_t value) {
  out.put(static_cast<char>(value & 0xff));
  out.put(static_cast<char>(value >> 8));
}

struct PackedSong {
  std::string file;
  std::uint64_t offset = kPrefix;
  std::uint64_t length = 0;
};

// Writes the pack once: junk, the WAV, junk. Streamed, so the benchmark holds none of it.
const PackedSong& packedSong() {
  static const PackedSong song = [] {
    PackedSong made;
    const std::string folder = NIMBOSS_BENCH_DATA "/songs/";
    std::filesystem::create_directories(folder);
    made.file = folder + "long-song.pack";
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(kRate) * kChannels * 2 * kSeconds;
    made.length = 44 + dataBytes;
    std::error_code error;
    if (std::filesystem::file_size(made.file, error) == kPrefix + made.length + kPrefix) {
      return made;
    }
    std::ofstream out(made.file, std::ios::binary | std::ios::trunc);
    out << std::string(kPrefix, 'p');
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, kChannels);
    put32(out, kRate);
    put32(out, kRate * kChannels * 2);
    put16(out, kChannels * 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    std::string second;
    for (int i = 0; i < kRate; ++i) {
      const auto sample = static_cast<std::int16_t>(
          8000 * std::sin(2 * std::numbers::pi * 440 * i / static_cast<double>(kRate)));
      for (int c = 0; c < kChannels; ++c) {
        second.push_back(static_cast<char>(sample & 0xff));
        second.push_back(static_cast<char>((sample >> 8) & 0xff));
      }
    }
    for (int s = 0; s < kSeconds; ++s) out << second;
    out << std::string(kPrefix, 's');
    return made;
  }();
  return song;
}

// The peak resident set, in MiB, of a fresh process playing the song in `mode`.
double childPeakMegabytes(const char* mode) {
  const PackedSong& song = packedSong();
  return childPeakMebibytes({NIMBOSS_SONG_PEAK_PROGRAM, mode, song.file,
                             std::to_string(song.offset), std::to_string(song.length), "wav"},
                            NIMBOSS_BENCH_DATA "/songs/peak.txt");
}

void BM_LongSongPeakMemory(benchmark::State& state) {
  double alone = 0, part = 0, copy = 0;
  for (auto _ : state) {
    alone = childPeakMegabytes("none");
    part = childPeakMegabytes("part");
    copy = childPeakMegabytes("copy");
  }
  if (alone < 0 || part < 0 || copy < 0) state.SkipWithError("the playing program failed");
  state.counters["song_MiB"] = static_cast<double>(packedSong().length) / (1024.0 * 1024.0);
  state.counters["program_alone_MiB"] = alone;
  state.counters["from_file_part_MiB"] = part;
  state.counters["from_copy_in_memory_MiB"] = copy;
}

}  // namespace

BENCHMARK(BM_LongSongPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
