// Packing media: WriteMediaPack on 1 GiB of media in eight files, against a plain copy of the
// same files on the same disk (std::filesystem::copy_file, which lets the kernel copy), and the
// peak memory of packing. The files are written once into a private temporary folder and stay
// in the page cache, so both sides read warm files and write into the cache: the comparison is
// of the copying itself, not of the disk.
//
// Peak memory is the maximum resident set of a child process that does nothing but the packing
// (fork, pack, exit; the parent reads the child's ru_maxrss from wait4). A child that only forks
// and exits gives the baseline the benchmark process itself brings along; packing 64 MiB and
// 1 GiB give the peak for two media sizes, so growth with the media size would show.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/builder/media_pack.h"
#include "platform/system/local_file_system.h"

namespace {

constexpr std::size_t kFileCount = 8;
constexpr std::uint64_t kFileBytes = 128ull << 20;  // 8 × 128 MiB = 1 GiB

class NoWaitClock : public FrameClock {
 public:
  void FrameDelay(std::int32_t) override {}
  void letPendingEventsRun() override {}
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

void BM_WriteMediaPack(benchmark::State& state) {
  LocalFileSystem files;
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

// The peak resident set, in MiB, of a child process that packs `collection` (or does nothing).
double childPeakMegabytes(const MediaCollection* collection) {
  const pid_t child = fork();
  if (child == 0) {
    int code = 0;
    if (collection != nullptr) {
      LocalFileSystem files;
      NoWaitClock clock;
      CountingProgress progress;
      code = WriteMediaPack(files, media().folder() + "pack.res", *collection, &progress, clock)
                 ? 0
                 : 1;
    }
    _exit(code);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  removeOutputs();
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void BM_PackingPeakMemory(benchmark::State& state) {
  media();  // the files exist before the first child forks
  double baseline = 0, small = 0, large = 0;
  for (auto _ : state) {
    baseline = childPeakMegabytes(nullptr);
    small = childPeakMegabytes(&media().small());
    large = childPeakMegabytes(&media().all());
  }
  if (baseline < 0 || small < 0 || large < 0) state.SkipWithError("a child failed");
  state.counters["baseline_MiB"] = baseline;
  state.counters["peak_64MiB_media_MiB"] = small;
  state.counters["peak_1GiB_media_MiB"] = large;
}

}  // namespace

BENCHMARK(BM_WriteMediaPack)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PackingPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
