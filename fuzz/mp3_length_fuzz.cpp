// Fuzzes the MP3 length reader (frame headers read with libmpg123). Beyond not crashing: a length
// is a finite number of seconds no less than zero, and a file gives the same answer as its
// bytes.

#include <cmath>

#include "fuzz/fuzz_support.h"
#include "platform/media/mp3_length.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<double> fromBytes = mp3LengthOfBytes(bytes);
  if (fromBytes) {
    fuzz::require(std::isfinite(*fromBytes) && *fromBytes >= 0, "a length is finite, not negative");
  }
  const std::string path = fuzz::scratchPath("song.mp3");
  fuzz::writeBytes(path, data, size);
  const std::optional<double> fromFile = mp3LengthOfFile(path);
  fuzz::require(
      fromFile.has_value() == fromBytes.has_value() && (!fromFile || *fromFile == *fromBytes),
      "a file gives the length its bytes give");
  return 0;
}
