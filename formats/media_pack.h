#pragma once

// Writing the media pack and joining files: the copies a build makes. Every copy goes through
// one buffer of at most 2,048,000 bytes, so even the largest music file never needs memory of
// its own size, and window events run after every file so the editor stays responsive.

#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/media_table.h"
#include "formats/progress_sink.h"
#include "platform/clock/frame_clock.h"
#include "platform/system/file_system.h"
#include "platform/system/result.h"

inline constexpr std::size_t kCopyChunkBytes = 2'048'000;

// Writes the pack of `media` to `output`: the background picture, the images and the music,
// each copied for the length it had when collected, without anything between them. With a
// `progress` sink (while packing) each chunk reports floor(90 × written / total) percent.
// A file of length 0 adds nothing and is not opened.
Status WriteMediaPack(FileSystem& files, const std::string& output, const MediaCollection& media,
                      ProgressSink* progress, FrameClock& clock);

// Appends the pack of `media` to `out`, which is open for writing, exactly as WriteMediaPack
// writes it, with the same progress reports; the build writes the pack straight into the
// screen saver this way, behind the player and the settings.
Status appendMediaPack(FileSystem& files, FileSystem::Output& out, const MediaCollection& media,
                       ProgressSink* progress, FrameClock& clock);

// Appends the first `length` bytes of `path` to `out`.
Status appendFileTo(FileSystem& files, FileSystem::Output& out, const std::string& path,
                    std::uint64_t length, FrameClock& clock);

// Writes the first `firstLength` bytes of `first`, then the first `secondLength` bytes of
// `second`, into a new file `output`.
Status CombineFiles(FileSystem& files, const std::string& first, std::uint64_t firstLength,
                    const std::string& second, std::uint64_t secondLength,
                    const std::string& output, FrameClock& clock);

// Copies the whole of `from` into a new file `to`.
Status copyWholeFile(FileSystem& files, const std::string& from, const std::string& to,
                     FrameClock& clock,
                     FileSystem::Durability durability = FileSystem::Durability::Ordinary);
