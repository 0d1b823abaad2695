// media_pack_peak MODE OUTPUT [FILE LENGTH]...: packs the files into OUTPUT with WriteMediaPack
// and prints its own peak resident memory (VmHWM of /proc/self/status, in KiB) as "VmHWM N";
// MODE "kernel" lets the kernel copy, "memory" sends every chunk through the program's buffer.
// It exists so the media-pack benchmark can pack in a fresh process and read that process's
// peak, free of everything the benchmark itself holds.

#include <cstdio>
#include <string>

#include "bench/peak_memory.h"
#include "formats/media_pack.h"
#include "platform/system/local_file_system.h"

namespace {

class ThroughMemoryFileSystem : public LocalFileSystem {
 public:
  Status copy(Input& from, Output& to, std::size_t bytes, std::vector<char>& buffer) override {
    return FileSystem::copy(from, to, bytes, buffer);
  }
};

class NoWaitClock : public FrameClock {
 public:
  void FrameDelay(std::int32_t) override {}
  void letPendingEventsRun() override {}
};

class QuietProgress : public ProgressSink {
 public:
  void showProgress(int percent) override { last = percent; }
  int last = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 != 1) {
    std::fputs("usage: media_pack_peak kernel|memory OUTPUT [FILE LENGTH]...\n", stderr);
    return 2;
  }
  const std::string mode = argv[1];
  MediaCollection media;
  for (int i = 3; i + 1 < argc; i += 2) media.items.push_back({argv[i], std::stoull(argv[i + 1])});
  NoWaitClock clock;
  QuietProgress progress;
  LocalFileSystem kernel;
  ThroughMemoryFileSystem memory;
  FileSystem& files = mode == "memory" ? static_cast<FileSystem&>(memory) : kernel;
  const Status packed = WriteMediaPack(files, argv[2], media, &progress, clock);
  if (!packed) {
    std::fprintf(stderr, "media_pack_peak: %s\n", packed.message().c_str());
    return 1;
  }
  std::printf("VmHWM %ld\n", peakKibibytes());
  return 0;
}
