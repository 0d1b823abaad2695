// The player with large photos, run as a created screen saver is run: a fresh process of a
// screen saver built from 24-megapixel JPEGs, playing headless at 1920 x 1080 (the capture mode,
// which shares the show's code and only differs in its clock and output).
//
// - start to first picture: from the start of the process of a screen saver of twenty such
//   photos until its first picture is composed at the screen's size (wall time, as the process
//   itself reports it in its statistics from its start time, to the kernel's 10 ms tick); the
//   process plays a millisecond of show time and ends. first_frame_cpu_ms is the processor time
//   it took until then, which the wall time comes down to on an idle machine (a loaded one
//   stretches the wall time). whole_run_ms adds what follows: the
//   wait for the next picture's decoding ahead, begun meanwhile, and the exit.
// - peak memory: the peak resident set of the process (its maximum RSS, as the kernel reports it
//   to the parent) while it shows a run of pictures with transitions between them, for a screen
//   saver of twenty and of a hundred photos, so growth with the number of pictures would show.
//
// The photos are generated once (smooth colour fields with a little noise, encoded with Qt) and
// cached in the build folder; the screen savers are built from them each run with the current
// player template. Nothing here is committed.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>

#include <fcntl.h>
#include <chrono>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/build_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;
// Distinct photos; the others are links to them under other names (a screen saver lists a
// file once, and these many encodings would take minutes).
constexpr int kDistinctPhotos = 4;
// Show time that ends while the first picture is held: the show composes it and stops.
constexpr double kFirstPictureOnly = 0.001;

const std::string& dataFolder() {
  static const std::string folder = std::string(NIMBOSS_BENCH_DATA) + "/player/";
  return folder;
}

std::string photoPath(int k) {
  return dataFolder() + "photo-" + std::to_string(k) + ".jpg";
}

void makePhoto(const std::string& path, int seed) {
  QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
  std::minstd_rand noise(static_cast<unsigned>(seed + 1));
  for (int y = 0; y < kPhotoHeight; ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < kPhotoWidth; ++x) {
      const int grain = static_cast<int>(noise() % 12);
      row[x] = qRgb((x / 24 + seed * 60) & 255, (y / 16 + grain) & 255,
                    ((x + y) / 40 + seed * 30 + grain) & 255);
    }
  }
  const std::string partial = path + ".part";
  if (!photo.save(QString::fromStdString(partial), "JPEG", 90)) std::abort();
  fs::rename(partial, path);
}

// `count` photo files, made or found in the cache.
std::vector<std::string> photos(int count) {
  fs::create_directories(dataFolder());
  std::vector<std::string> paths;
  for (int k = 0; k < count; ++k) {
    const std::string path = photoPath(k);
    if (!fs::exists(path)) {
      if (k < kDistinctPhotos) {
        makePhoto(path, k);
      } else {
        fs::create_hard_link(photos(kDistinctPhotos)[static_cast<std::size_t>(k % kDistinctPhotos)],
                             path);
      }
    }
    paths.push_back(path);
  }
  return paths;
}

// A screen saver of `count` photos with the current template, built once per run.
const std::string& saverOf(int count) {
  static std::map<int, std::string> built;
  auto found = built.find(count);
  if (found != built.end()) return found->second;
  const std::string output = dataFolder() + "Photos" + std::to_string(count) + ".exe";
  fs::remove(output);
  setenv("NIMBOSS_ROOT", (dataFolder() + "root").c_str(), 1);
  const std::string work = dataFolder() + "work/";
  fs::create_directories(work);
  if (!buildScreenSaverOf(photos(count), output, NIMBOSS_PLAYER_TEMPLATE, work)) std::abort();
  return built.emplace(count, output).first->second;
}

struct Ran {
  double seconds = 0;
  double firstFrameMs = -1;
  double firstFrameCpuMs = -1;
  double peakMegabytes = 0;
  int exitCode = -1;
};

// Runs the screen saver headless at 1920 x 1080 for `showSeconds` of show time.
Ran play(const std::string& saver, double showSeconds) {
  const std::string seconds = std::to_string(showSeconds);
  std::vector<std::string> args = {saver,       "--seconds", seconds, "--size",
                                   "1920x1080", "--seed",    "1",     "--stats"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = dataFolder() + "stats.json";
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string err = dataFolder() + "stderr.txt";
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Ran ran;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  ran.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  ran.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream stats(out);
  const std::string json((std::istreambuf_iterator<char>(stats)), std::istreambuf_iterator<char>());
  const std::string key = "\"first_frame_ms\":";
  if (const std::size_t at = json.find(key); at != std::string::npos) {
    ran.firstFrameMs = std::atof(json.c_str() + at + key.size());
  }
  const std::string cpuKey = "\"first_frame_cpu_ms\":";
  if (const std::size_t at = json.find(cpuKey); at != std::string::npos) {
    ran.firstFrameCpuMs = std::atof(json.c_str() + at + cpuKey.size());
  }
  return ran;
}

void BM_StartToFirstPicture(benchmark::State& state) {
  const std::string& saver = saverOf(static_cast<int>(state.range(0)));
  play(saver, kFirstPictureOnly);  // the file is now in the page cache, as after any earlier start
  double peak = 0;
  double whole = 0;
  double processor = 0;
  for (auto _ : state) {
    const Ran ran = play(saver, kFirstPictureOnly);
    if (ran.exitCode != 0 || ran.firstFrameMs < 0) {
      state.SkipWithError(("the player failed: exit " + std::to_string(ran.exitCode)).c_str());
      break;
    }
    state.SetIterationTime(ran.firstFrameMs / 1000.0);
    peak = std::max(peak, ran.peakMegabytes);
    whole += ran.seconds * 1000.0;
    processor += ran.firstFrameCpuMs;
  }
  // The processor time of the process up to the first picture, all threads: what the wall time
  // comes down to on an idle machine.
  state.counters["first_frame_cpu_ms"] = processor / static_cast<double>(state.iterations());
  state.counters["whole_run_ms"] = whole / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = peak;
  state.counters["saver_MB"] = static_cast<double>(fs::file_size(saver)) / 1e6;
}
BENCHMARK(BM_StartToFirstPicture)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Enough show time for several pictures, each decoded ahead while a transition plays.
void BM_ShowPeakMemory(benchmark::State& state) {
  const std::string& saver = saverOf(static_cast<int>(state.range(0)));
  Ran ran;
  for (auto _ : state) {
    ran = play(saver, 40);
    if (ran.exitCode != 0) state.SkipWithError("the player failed");
    state.SetIterationTime(ran.seconds);
  }
  state.counters["peak_MB"] = ran.peakMegabytes;
}
BENCHMARK(BM_ShowPeakMemory)
    ->Arg(20)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Qt encodes the photos.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
