/*
 * Works out the length of an MP3 in seconds with libmpg123, from a file path or from bytes in
 * memory. Both paths make a fresh quiet handle, open the source, and pass it to a shared step that
 * scans the frame headers and divides the sample count by the rate. The memory path swaps in read
 * and seek callbacks over a MemoryReader on the caller's stack. Any failure gives no value.
 */
#include "platform/media/mp3_length.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Closing and then deleting releases any opened source together with the handle.
struct HandleDeleter {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

Handle newHandle() {
  static std::once_flag once;
  // Needed once per process by the library versions that still keep global tables.
  std::call_once(once, [] { mpg123_init(); });
  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return nullptr;
  // Quiet: a broken file is an answer here, not something to print.
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  return handle;
}

// Reads the whole stream's frame headers; the length in samples over the sample rate.
std::optional<double> lengthOfOpened(mpg123_handle* handle) {
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  // A rate of 0 or less would make the division below meaningless, so it counts as failure.
  if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
    return std::nullopt;
  }
  // Scanning reads every frame, so the sample count is exact even when the bit rate varies.
  if (mpg123_scan(handle) != MPG123_OK) return std::nullopt;
  const off_t samples = mpg123_length(handle);
  if (samples <= 0) return std::nullopt;
  return static_cast<double>(samples) / static_cast<double>(rate);
}

struct MemoryReader {
  std::string_view bytes;
  std::size_t position = 0;
};

// Copies at most the bytes left; a return of 0 at the end tells the library the stream has ended.
ssize_t readMemory(void* handle, void* buffer, size_t count) {
  auto* reader = static_cast<MemoryReader*>(handle);
  const std::size_t left = reader->bytes.size() - reader->position;
  const std::size_t n = std::min(left, count);
  std::memcpy(buffer, reader->bytes.data() + reader->position, n);
  reader->position += n;
  return static_cast<ssize_t>(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
  auto* reader = static_cast<MemoryReader*>(handle);
  off_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<off_t>(reader->position);
  if (whence == SEEK_END) base = static_cast<off_t>(reader->bytes.size());
  // For example, with size 100 and position 40, SEEK_CUR with offset 70 gives 110, which is past
  // the end, so the call returns -1 and the position stays.
  const off_t target = base + offset;
  if (target < 0 || target > static_cast<off_t>(reader->bytes.size())) return -1;
  reader->position = static_cast<std::size_t>(target);
  return target;
}

}  // namespace

std::optional<double> mp3LengthOfFile(const std::string& path) {
  Handle handle = newHandle();
  if (!handle || mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return std::nullopt;
  return lengthOfOpened(handle.get());
}

std::optional<double> mp3LengthOfBytes(std::string_view bytes) {
  Handle handle = newHandle();
  if (!handle) return std::nullopt;
  MemoryReader reader{bytes};
  if (mpg123_replace_reader_handle(handle.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
      mpg123_open_handle(handle.get(), &reader) != MPG123_OK) {
    return std::nullopt;
  }
  return lengthOfOpened(handle.get());
}
