#pragma once

// MediaTable: the media a created screen saver carries, in the order its package keeps them —
// the background picture (only for a picture background), the images, then the music — each
// with its length, and the entries the settings record for them. It is the shape of the media
// pack; deciding which files go into it is the builder's work.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The package's media entry of a file: the last three characters of its path exactly as
// written, then its length in decimal ("jpg1000").
std::string packagedMediaEntry(const MediaFile& file);
// The last `count` characters of `text` (UTF-8 characters, not bytes).
std::string lastCharacters(const std::string& text, std::size_t count);
