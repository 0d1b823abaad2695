#pragma once

// What the fuzz targets share. The readers take paths, as the product reads real files, so
// each input is written to a private file first: in /dev/shm where there is one (memory, so a
// run costs no disk), else in the temporary folder. A property that does not hold aborts, so
// libFuzzer keeps the input that broke it like any crash.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// A file of this process named `name`, in memory where possible.
inline std::string scratchPath(std::string_view name) {
  static const std::string folder = [] {
    if (access("/dev/shm", W_OK) == 0) return std::string("/dev/shm/");
    const char* temporary = std::getenv("TMPDIR");
    return std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") + "/";
  }();
  return folder + "nimboss-fuzz-" + std::to_string(getpid()) + "-" + std::string(name);
}

// Writes `bytes` as the whole content of `path`.
inline void writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  if (std::fclose(out) != 0) std::abort();
}

inline std::string readBytes(const std::string& path) {
  std::string bytes;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return bytes;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    bytes.append(buffer, got);
  }
  std::fclose(in);
  return bytes;
}

// Stops the run with `what` when a property does not hold.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
