// The length of a 10-minute MP3: as the Music command and `nimboss song` learn it in the
// editor's process, and a whole `nimboss song` run as a script starts it. The MP3 is encoded
// once with lame from a tone written in code and kept in the temporary folder.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <QCoreApplication>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "editor/logic/song_check.h"
#include "platform/media/qt_media_control.h"

// The parent's environment is passed unchanged to each spawned program.
extern char** environ;

namespace {

// Runs args[0], searched on PATH, with its standard output and error sent to /dev/null; returns
// its exit code, or -1 when it could not be started or did not exit normally.
int spawnAndWait(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The MP3 is made only when absent from the temporary folder, so later runs reuse it; the
// intermediate WAV is deleted afterwards.
std::string tenMinuteMp3() {
  const auto folder = std::filesystem::temp_directory_path();
  const std::string mp3 = (folder / "nimboss-bench-10min.mp3").string();
  if (std::filesystem::exists(mp3)) return mp3;
  const std::string wav = (folder / "nimboss-bench-10min.wav").string();
  {
    constexpr int kRate = 8000;
    // 600 seconds at 8000 samples a second is 4,800,000 mono samples, 9,600,000 bytes of 16-bit
    // data.
    constexpr std::uint32_t kSamples = 600 * kRate;
    std::ofstream out(wav, std::ios::binary);
    const auto put = [&out](std::uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 header bytes plus the 9,600,000 data
    // bytes.
    put(36 + kSamples * 2, 4);
    out.write("WAVEfmt ", 8);
    // A 16-byte format chunk: PCM (1), one channel, 8000 Hz, 16000 bytes a second, 2 bytes a
    // block, 16 bits a sample.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(kSamples * 2, 4);
    // A 330 Hz sine at amplitude 6000; going through int16_t to uint16_t keeps the
    // two's-complement bits, which put writes low byte first.
    for (std::uint32_t i = 0; i < kSamples; ++i) {
      const double t = static_cast<double>(i) / kRate;
      put(static_cast<std::uint16_t>(
              static_cast<std::int16_t>(6000 * std::sin(2 * std::numbers::pi * 330 * t))),
          2);
    }
  }
  // Without the length tag: the length has to come from the frames themselves.
  spawnAndWait({"lame", "--quiet", "-t", "-b", "64", wav, mp3});
  std::filesystem::remove(wav);
  return mp3;
}

// One media control serves every iteration, so each pass measures only the length check on the
// same file.
void BM_SongLengthInProcess(benchmark::State& state) {
  const std::string mp3 = tenMinuteMp3();
  QtMediaControl control;
  for (auto _ : state) {
    const auto length = acceptedSongLength(control, mp3);
    // The length is compared as text in minutes and seconds, so a result one second off fails the
    // run.
    if (length != "10:00") state.SkipWithError("the 10-minute song was not measured as 10:00");
  }
}
BENCHMARK(BM_SongLengthInProcess)->Unit(benchmark::kMillisecond);

void BM_NimbossSongCommand(benchmark::State& state) {
  const std::string mp3 = tenMinuteMp3();
  for (auto _ : state) {
    // A fresh process per iteration, so each pass includes the program's start-up as well as the
    // length check.
    if (spawnAndWait({NIMBOSS_PROGRAM, "song", mp3}) != 0) {
      state.SkipWithError("nimboss song refused the 10-minute song");
    }
  }
}
// Real time is used because the work happens in the child process, whose processor time this
// process does not see.
BENCHMARK(BM_NimbossSongCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // An offscreen platform is set only when the caller has not chosen one.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
