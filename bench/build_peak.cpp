// build_peak OUTPUT TEMPLATE WORKFOLDER PICTURE...: builds a screen saver of the pictures, as the
// editor's Create does, and prints its own peak resident memory (VmHWM of /proc/self/status, in
// KiB) as "VmHWM N". It exists so the build benchmark can read the peak of a fresh process that
// did nothing but the build. With no pictures it builds nothing and reports what the program
// itself takes.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/build_support.h"
#include "bench/peak_memory.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: build_peak OUTPUT TEMPLATE WORKFOLDER [PICTURE]...\n", stderr);
    return 2;
  }
  const std::vector<std::string> pictures(argv + 4, argv + argc);
  if (!pictures.empty() && !buildScreenSaverOf(pictures, argv[1], argv[2], argv[3])) {
    std::fputs("build_peak: the build failed\n", stderr);
    return 1;
  }
  std::printf("VmHWM %ld\n", peakKibibytes());
  return 0;
}
