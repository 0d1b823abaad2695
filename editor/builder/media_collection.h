#pragma once

// MediaCollection: the files a screen saver is built from, in the order the package keeps
// them — the background picture (only for a picture background), the images in list order,
// then the music in list order — each with its length when it was collected. Collecting reads
// only file sizes; it opens no file and writes nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/devovi_vuviv_project.h"
#include "platform/system/file_system.h"
#include "platform/system/result.h"

struct MediaFile {
  std::string path;
  std::uint64_t length = 0;
  bool operator==(const MediaFile&) const = default;
};

struct MediaCollection {
  std::optional<MediaFile> background;
  std::vector<MediaFile> items;  // images 1..n, then music 1..m
  std::int32_t imageCount = 0;
  std::int32_t musicCount = 0;

  // The length of the media pack: every file, the background picture included.
  std::uint64_t packLength() const;
  // The offset of item l (from 1) in the pack: everything before it.
  std::uint64_t offsetOf(std::size_t item) const;
};

// The media of `project` in package order, every length 0; reads nothing.
MediaCollection listMedia(const DevoviVuvivProject& project);

// Collects the media of `project`. A file whose size cannot be read (it was moved, deleted or
// is not readable) fails the collection with a message naming it.
Result<MediaCollection> collectMedia(const DevoviVuvivProject& project, FileSystem& files);

// The package's media entry of a file: the last three characters of its path exactly as
// written, then its length in decimal ("jpg1000").
std::string packagedMediaEntry(const MediaFile& file);
// The last `count` characters of `text` (UTF-8 characters, not bytes).
std::string lastCharacters(const std::string& text, std::size_t count);
