/*
 * Scrambles a file in place by combining each byte with a keystream derived from a key word.
 * appendScrambled streams chunks from an input to an output. ScrambleFile wraps it with a work
 * file, which is renamed over the original on success and removed on any failure.
 */
#include "formats/scramble_file.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "formats/keystream_generator.h"

// Drops the last two characters, e.g. "show.scr" becomes "show.s"; a path of fewer than two
// characters gives the empty path.
std::string scrambleWorkPath(const std::string& path) {
  return path.substr(0, path.size() >= 2 ? path.size() - 2 : 0);
}

Status appendScrambled(FileSystem::Input& in, std::uint64_t length, std::string_view keyWord,
                       FileSystem::Output& out) {
  KeystreamGenerator keystream(KeystreamGenerator::seedOf(keyWord));
  // Sized to the smaller of one chunk and the length, but at least one byte, so a 300-byte file
  // allocates 300 bytes and a zero length still gets a valid buffer.
  std::vector<char> chunk(static_cast<std::size_t>(
      std::min<std::uint64_t>(kScrambleChunkBytes, std::max<std::uint64_t>(length, 1))));
  for (std::uint64_t position = 0; position < length;) {
    const auto bytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(kScrambleChunkBytes, length - position));
    if (Status read = in.read(chunk.data(), bytes); !read) return read;
    for (std::size_t i = 0; i < bytes; ++i) {
      chunk[i] = static_cast<char>(static_cast<unsigned char>(chunk[i]) ^ keystream.nextKeyByte());
    }
    if (Status written = out.write(chunk.data(), bytes); !written) return written;
    position += bytes;
  }
  return {};
}

Status ScrambleFile(FileSystem& files, const std::string& path, std::string_view keyWord,
                    FrameClock& clock) {
  const std::string work = scrambleWorkPath(path);
  Result<std::uint64_t> length = files.fileSize(path);
  if (!length) return length.status();
  Result<std::unique_ptr<FileSystem::Input>> in = files.openForReading(path);
  if (!in) return in.status();
  Result<std::unique_ptr<FileSystem::Output>> out = files.create(work);
  if (!out) return out.status();

  const auto fail = [&](Status status) {
    out.value().reset();
    (void)files.remove(work);
    return status;
  };
  if (Status scrambled = appendScrambled(*in.value(), *length, keyWord, *out.value()); !scrambled) {
    return fail(scrambled);
  }
  in.value().reset();
  if (Status closed = out.value()->close(); !closed) return fail(closed);
  clock.letPendingEventsRun();
  // Renaming over the input replaces it in one step, so no failure can leave neither file.
  if (Status renamed = files.rename(work, path); !renamed) return fail(renamed);
  return {};
}
