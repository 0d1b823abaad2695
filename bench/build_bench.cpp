// Building a screen saver of 512 MiB of pictures (eight files of 64 MiB) as the editor's Create
// does, side by side with one plain `cat` of the same files into one file on the same disk.
// Each round times the cat and then the build, so both meet the same state of the machine;
// the counters give the mean of each and their ratio (the goal: a build within 1.3 times one
// plain copy of its bytes). The pictures are written once into a private temporary folder and
// stay in the page cache, so both sides read warm files and write into the cache.
//
// Peak memory is the peak resident set (VmHWM) that a fresh process, build_peak, reports for
// itself after doing nothing but the build: of nothing (what the program takes), of 64 MiB and
// of 512 MiB, so any growth with the media size would show. Page-cache pages are not part of it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/build_support.h"
#include "bench/peak_memory.h"

namespace {

constexpr std::size_t kPictureCount = 8;
constexpr std::uint64_t kPictureBytes = 64ull << 20;  // 8 × 64 MiB = 512 MiB

// The pictures in a fresh temporary folder, which is also the product's root for the run (so
// nothing touches the real home); removed with it when the program ends.
class Pictures {
 public:
  Pictures() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nimboss-build-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern + "/";
    setenv("NIMBOSS_ROOT", folder_.c_str(), 1);
    std::filesystem::create_directories(folder_ + "work");
    std::vector<char> block(1 << 20);
    for (std::size_t k = 0; k < kPictureCount; ++k) {
      const std::string path = folder_ + "picture" + std::to_string(k) + ".jpg";
      std::FILE* out = std::fopen(path.c_str(), "wb");
      if (out == nullptr) std::abort();
      for (std::uint64_t written = 0; written < kPictureBytes; written += block.size()) {
        for (std::size_t i = 0; i < block.size(); i += 64) {
          block[i] = static_cast<char>(i + k + written);
        }
        std::fwrite(block.data(), 1, block.size(), out);
      }
      std::fclose(out);
      paths_.push_back(path);
    }
  }
  ~Pictures() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  const std::string& folder() const { return folder_; }
  const std::vector<std::string>& paths() const { return paths_; }
  std::string output() const { return folder_ + "Sea.exe"; }
  std::string workFolder() const { return folder_ + "work/"; }

 private:
  std::string folder_;
  std::vector<std::string> paths_;
};

Pictures& pictures() {
  static Pictures made;
  return made;
}

void removeOutputs() {
  std::error_code ignored;
  std::filesystem::remove(pictures().output(), ignored);
  std::filesystem::remove(pictures().folder() + "cat.out", ignored);
}

double secondsOf(const std::function<bool()>& work, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  ok = work() && ok;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BuildBesideCat(benchmark::State& state) {
  const std::vector<std::string>& paths = pictures().paths();
  std::vector<std::string> cat = {"cat"};
  cat.insert(cat.end(), paths.begin(), paths.end());
  double catSeconds = 0, buildSeconds = 0;
  bool ok = true;
  for (auto _ : state) {
    catSeconds += secondsOf([&] { return runToFile(cat, pictures().folder() + "cat.out"); }, ok);
    const double build = secondsOf(
        [&] {
          return buildScreenSaverOf(paths, pictures().output(), NIMBOSS_PLAYER_TEMPLATE,
                                    pictures().workFolder());
        },
        ok);
    buildSeconds += build;
    state.SetIterationTime(build);
    removeOutputs();
  }
  if (!ok) state.SkipWithError("the cat or the build failed");
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["cat_ms"] = 1000 * catSeconds / rounds;
  state.counters["build_ms"] = 1000 * buildSeconds / rounds;
  state.counters["build_over_cat"] = buildSeconds / catSeconds;
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * kPictureCount * kPictureBytes));
}

// The peak resident set, in MiB, of a fresh build_peak building the first `count` pictures.
double childPeakMegabytes(std::size_t count) {
  std::vector<std::string> args = {NIMBOSS_BUILD_PEAK_PROGRAM, pictures().output(),
                                   NIMBOSS_PLAYER_TEMPLATE, pictures().workFolder()};
  for (std::size_t k = 0; k < count; ++k) args.push_back(pictures().paths()[k]);
  const double peak = childPeakMebibytes(std::move(args), pictures().folder() + "peak.txt");
  removeOutputs();
  return peak;
}

void BM_BuildPeakMemory(benchmark::State& state) {
  double alone = 0, small = 0, large = 0;
  for (auto _ : state) {
    alone = childPeakMegabytes(0);
    small = childPeakMegabytes(1);
    large = childPeakMegabytes(kPictureCount);
  }
  if (alone < 0 || small < 0 || large < 0) state.SkipWithError("the build program failed");
  state.counters["program_alone_MiB"] = alone;
  state.counters["peak_64MiB_media_MiB"] = small;
  state.counters["peak_512MiB_media_MiB"] = large;
}

}  // namespace

BENCHMARK(BM_BuildBesideCat)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_BuildPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
