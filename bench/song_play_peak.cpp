// song_play_peak MODE FILE OFFSET LENGTH EXTENSION: plays the song that lies at OFFSET in FILE
// for a second through the player's playback layer and prints its own peak resident memory
// (VmHWM, in KiB) as "VmHWM N". MODE "part" plays it from its stretch of the file, as the
// player does; "copy" first reads it into memory whole and plays that copy; "none" plays
// nothing (what the program and the playback libraries take on their own). It exists so the
// song-memory benchmark can read the peak of a fresh process.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/peak_memory.h"
#include "platform/media/qt_media_control.h"

namespace {

bool waitFor(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < limitMs) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  return done();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("usage: song_play_peak part|copy|none FILE OFFSET LENGTH EXTENSION\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication application(argc, argv);
  const std::string mode = argv[1];
  const std::string file = argv[2];
  const std::uint64_t offset = std::stoull(argv[3]);
  const std::uint64_t length = std::stoull(argv[4]);
  const std::string extension = argv[5];
  QtMediaControl control;
  if (mode == "part") {
    control.beginRenderFilePart(file, offset, length, extension);
  } else if (mode == "copy") {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::string bytes(length, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    control.beginRenderBytes(std::move(bytes), extension);
  }
  if (mode != "none") {
    const auto settled = [&] { return control.loadState() != MediaControl::LoadState::Loading; };
    if (!waitFor(settled, 10000) || control.loadState() != MediaControl::LoadState::Ready) {
      std::fputs("song_play_peak: the song did not load\n", stderr);
      return 1;
    }
    control.Run();
    if (!waitFor([&] { return control.CurrentPosition() >= 1.0; }, 10000)) {
      std::fputs("song_play_peak: the song did not play\n", stderr);
      return 1;
    }
    control.Stop();
  }
  std::printf("VmHWM %ld\n", peakKibibytes());
  return 0;
}
