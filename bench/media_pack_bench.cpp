// Packing media: WriteMediaPack on 1 GiB of media in eight files — with the kernel copying
// (the normal case) and with every chunk going through the program's buffer (file systems that
// cannot copy between files) — against a plain copy of the same files on the same disk
// (std::filesystem::copy_file, which also lets the kernel copy), and the peak memory of packing
// both ways. The files are written once into a private temporary folder and stay
// in the page cache, so both sides read warm files and write into the cache: the comparison is
// of the copying itself, not of the disk.
//
// Peak memory is the peak resident set (VmHWM) that a fresh process, media_pack_peak, reports
// for itself after doing nothing but the packing. The same program packing nothing gives
// what the program itself takes; packing 64 MiB and 1 GiB give the peak for two media sizes, so
// any growth with the media size would show. Page-cache pages are not part of it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/peak_memory.h"
#include "formats/media_pack.h"
#include "platform/system/local_file_system.h"

namespace {

constexpr std::size_t kFileCount = 8;
constexpr std::uint64_t kFileBytes = 128ull << 20;  // 8 × 128 MiB = 1 GiB

class NoWaitClock : public FrameClock {
 public:
  void FrameDelay(std::int32_t) override {}
  void letPendingEventsRun() override {}
};

// The local files with every copy going through the program's own buffer, as on a file system
// where the kernel cannot copy between files.
class ThroughMemoryFileSystem : public LocalFileSystem {
 public:
  Status copy(Input& from, Output& to, std::size_t bytes, std::vector<char>& buffer) override {
    return FileSystem::copy(from, to, bytes, buffer);
  }
};

class CountingProgress : public ProgressSink {
 public:
  void showProgress(int percent) override { last = percent; }
  int last = 0;
};

// Eight media files in a fresh temporary folder, removed with it when the program ends.
class MediaFolder {
 public:
  MediaFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nimboss-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern + "/";
    std::vector<char> block(1 << 20);
    for (std::size_t k = 0; k < kFileCount; ++k) {
      MediaFile file{folder_ + "media" + std::to_string(k) + (k < 6 ? ".jpg" : ".mp3"), kFileBytes};
      std::FILE* out = std::fopen(file.path.c_str(), "wb");
      if (out == nullptr) std::abort();
      for (std::uint64_t written = 0; written < kFileBytes; written += block.size()) {
        for (std::size_t i = 0; i < block.size(); i += 64)
          block[i] = static_cast<char>(i + k + written);
        std::fwrite(block.data(), 1, block.size(), out);
      }
      std::fclose(out);
      all_.items.push_back(file);
    }
    all_.imageCount = 6;
    all_.musicCount = 2;
    small_.items = {{all_.items[0].path, 64ull << 20}};
    small_.imageCount = 1;
  }
  ~MediaFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  MediaFolder(const MediaFolder&) = delete;
  MediaFolder& operator=(const MediaFolder&) = delete;

  const std::string& folder() const { return folder_; }
  const MediaCollection& all() const { return all_; }
  // The first 64 MiB of one file.
  const MediaCollection& small() const { return small_; }

 private:
  std::string folder_;
  MediaCollection all_;
  MediaCollection small_;
};

MediaFolder& media() {
  static MediaFolder folder;
  return folder;
}

void removeOutputs() {
  std::error_code ignored;
  std::filesystem::remove(media().folder() + "pack.res", ignored);
  std::filesystem::remove_all(media().folder() + "copies", ignored);
}

template <class Files>
void BM_WriteMediaPack(benchmark::State& state) {
  Files files;
  NoWaitClock clock;
  CountingProgress progress;
  const MediaCollection& all = media().all();
  for (auto _ : state) {
    if (!WriteMediaPack(files, media().folder() + "pack.res", all, &progress, clock)) {
      state.SkipWithError("packing failed");
      break;
    }
    state.PauseTiming();
    removeOutputs();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * all.packLength()));
}

void BM_PlainCopy(benchmark::State& state) {
  const MediaCollection& all = media().all();
  for (auto _ : state) {
    std::filesystem::create_directories(media().folder() + "copies");
    for (std::size_t k = 0; k < all.items.size(); ++k) {
      std::filesystem::copy_file(all.items[k].path,
                                 media().folder() + "copies/" + std::to_string(k));
    }
    state.PauseTiming();
    removeOutputs();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * all.packLength()));
}

// The peak resident set, in MiB, of a fresh process that packs `collection` (nullptr: packs
// nothing, which gives what the program itself takes), as the process reports it.
double childPeakMegabytes(const char* mode, const MediaCollection* collection) {
  std::vector<std::string> args = {NIMBOSS_PACK_PEAK_PROGRAM, mode, media().folder() + "pack.res"};
  if (collection != nullptr) {
    for (const MediaFile& file : collection->items) {
      args.push_back(file.path);
      args.push_back(std::to_string(file.length));
    }
  }
  const double peak = childPeakMebibytes(std::move(args), media().folder() + "peak.txt");
  removeOutputs();
  return peak;
}

void BM_PackingPeakMemory(benchmark::State& state, const char* mode) {
  double baseline = 0, small = 0, large = 0;
  for (auto _ : state) {
    baseline = childPeakMegabytes(mode, nullptr);
    small = childPeakMegabytes(mode, &media().small());
    large = childPeakMegabytes(mode, &media().all());
  }
  if (baseline < 0 || small < 0 || large < 0) state.SkipWithError("the packing program failed");
  state.counters["program_alone_MiB"] = baseline;
  state.counters["peak_64MiB_media_MiB"] = small;
  state.counters["peak_1GiB_media_MiB"] = large;
}

}  // namespace

BENCHMARK(BM_WriteMediaPack<LocalFileSystem>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK(BM_WriteMediaPack<ThroughMemoryFileSystem>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_PackingPeakMemory, kernel_copy, "kernel")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PackingPeakMemory, through_memory, "memory")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
