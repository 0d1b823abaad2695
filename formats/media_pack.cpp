/*
 * Every copy runs through appendFile, which opens one source and hands it to FileSystem::copy
 * chunk by chunk with a buffer the caller owns. The public functions differ only in which sources
 * they chain, whether they create and close the output, and whether the chunks feed a progress
 * lambda. Each finished source is followed by clock.letPendingEventsRun(). A failing open or copy
 * stops the work at once, and its Status is returned.
 */
#include "formats/media_pack.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Copies `length` bytes of `path` to `out` in chunks of at most 2,048,000 bytes (the buffer, when
// the file system needs one, never grows beyond that); `afterChunk` hears of each chunk's size.
template <class AfterChunk>
Status appendFile(FileSystem& files, const std::string& path, std::uint64_t length,
                  FileSystem::Output& out, std::vector<char>& buffer, AfterChunk afterChunk) {
  // Returning before the open means a file entered with length 0 is never opened, so its absence
  // on disk causes no failure.
  if (length == 0) return {};
  Result<std::unique_ptr<FileSystem::Input>> in = files.openForReading(path);
  if (!in) return in.status();
  for (std::uint64_t left = length; left > 0;) {
    // The last chunk takes whatever remains: 5,000,000 bytes go as 2,048,000, 2,048,000 and
    // 904,000.
    const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunkBytes, left));
    if (Status copied = files.copy(*in.value(), out, chunk, buffer); !copied) return copied;
    left -= chunk;
    afterChunk(chunk);
  }
  return {};
}

}  // namespace

Status appendMediaPack(FileSystem& files, FileSystem::Output& out, const MediaCollection& media,
                       ProgressSink* progress, FrameClock& clock) {
  const std::uint64_t total = media.packLength();
  std::vector<char> buffer;
  std::uint64_t written = 0;
  // Counts bytes across the whole pack rather than per file; total cannot be zero here, because a
  // chunk is reported only from a file of non-zero length.
  const auto reportChunk = [&](std::size_t chunk) {
    written += chunk;
    if (progress != nullptr) {
      // For example 1,024,000 of 4,096,000 bytes gives floor(92,160,000 / 4,096,000) = 22.
      showProgress(*progress, clock, static_cast<int>(90 * written / total));
    }
  };
  const auto pack = [&](const MediaFile& file) -> Status {
    if (Status appended = appendFile(files, file.path, file.length, out, buffer, reportChunk);
        !appended) {
      return appended;
    }
    clock.letPendingEventsRun();
    return {};
  };
  // The background goes first, then the items in their stored order, which is the order offsetOf
  // assumes when it places item l after the background and the items before it.
  if (media.background) {
    if (Status packed = pack(*media.background); !packed) return packed;
  }
  for (const MediaFile& item : media.items) {
    if (Status packed = pack(item); !packed) return packed;
  }
  return {};
}

Status appendFileTo(FileSystem& files, FileSystem::Output& out, const std::string& path,
                    std::uint64_t length, FrameClock& clock) {
  std::vector<char> buffer;
  if (Status copied = appendFile(files, path, length, out, buffer, [](std::size_t) {}); !copied) {
    return copied;
  }
  clock.letPendingEventsRun();
  return {};
}

Status WriteMediaPack(FileSystem& files, const std::string& output, const MediaCollection& media,
                      ProgressSink* progress, FrameClock& clock) {
  Result<std::unique_ptr<FileSystem::Output>> out = files.create(output);
  if (!out) return out.status();
  if (Status packed = appendMediaPack(files, *out.value(), media, progress, clock); !packed) {
    return packed;
  }
  return out.value()->close();
}

Status CombineFiles(FileSystem& files, const std::string& first, std::uint64_t firstLength,
                    const std::string& second, std::uint64_t secondLength,
                    const std::string& output, FrameClock& clock) {
  Result<std::unique_ptr<FileSystem::Output>> out = files.create(output);
  if (!out) return out.status();
  std::vector<char> buffer;
  const auto nothing = [](std::size_t) {};
  if (Status copied = appendFile(files, first, firstLength, *out.value(), buffer, nothing);
      !copied) {
    return copied;
  }
  clock.letPendingEventsRun();
  if (Status copied = appendFile(files, second, secondLength, *out.value(), buffer, nothing);
      !copied) {
    return copied;
  }
  clock.letPendingEventsRun();
  return out.value()->close();
}

Status copyWholeFile(FileSystem& files, const std::string& from, const std::string& to,
                     FrameClock& clock, FileSystem::Durability durability) {
  // The size is taken before the output is created, so the copy covers the length the file has at
  // that moment, and a failed size query creates no output.
  Result<std::uint64_t> length = files.fileSize(from);
  if (!length) return length.status();
  Result<std::unique_ptr<FileSystem::Output>> out = files.create(to, durability);
  if (!out) return out.status();
  if (Status copied = appendFileTo(files, *out.value(), from, *length, clock); !copied) {
    return copied;
  }
  return out.value()->close();
}
