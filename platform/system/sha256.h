#pragma once

// Sha256: the SHA-256 digest of a byte stream, fed in pieces. The installer records it for
// every file it installs and the uninstaller compares it before removing one, so a file the
// user changed is told apart from the installed one. It hashes bytes only; opening files safely
// is the caller's business.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Sha256 {
 public:
  Sha256();

  void add(std::string_view bytes);
  // The digest as 64 lower-case hexadecimal digits. The hasher is spent afterwards.
  std::string hexDigest();

 private:
  void compress(const unsigned char* block);

  std::array<std::uint32_t, 8> state_{};
  std::array<unsigned char, 64> block_{};
  std::size_t blockUsed_ = 0;
  std::uint64_t totalBytes_ = 0;
};

// The digest of `bytes` at once.
std::string sha256Hex(std::string_view bytes);
