#pragma once

// The peak resident set of this process in KiB (VmHWM of /proc/self/status), or -1 when it
// cannot be read. The peak-memory helpers of the benchmarks print it for their parent.

#include <fstream>
#include <string>

inline long peakKibibytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}
