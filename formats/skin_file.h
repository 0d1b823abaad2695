#pragma once

// Skin files (".skn"): a directory of text records (the data-area start, the entry count, then
// every name, every offset and every size as decimal text) followed by a data area of complete
// picture files. This is the one reader and writer of the format; it knows nothing of pictures
// or widgets. Every reader takes the file's bytes (or its path) and survives any bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/result.h"

// The in-memory copy of a skin's directory. The numbers stay text, as stored; they are
// converted where they are used, so one bad offset spoils one entry only.
struct SkinIndex {
  std::string H;  // byte offset of the data area in the file
  std::string N;  // number of entries
  std::vector<std::string> names;
  std::vector<std::string> offsets;  // relative to the data area
  std::vector<std::string> sizes;

  std::size_t count() const { return sizes.size(); }
};

// Reads the directory of a skin file into `index`, replacing it, with these rules: a file that
// cannot be opened leaves `index` as it was; a count that is not a whole number of zero or
// more, or that claims more entries than the file has directory records for, replaces H and N
// but leaves the three lists as they were; a record that cannot be read stops the read there
// with the lists filled as far as it got. Every such case returns a Failure naming the problem.
Status readSkinIndex(std::string_view fileBytes, SkinIndex& index);
Status readSkinIndexFile(const std::string& path, SkinIndex& index);

// The first entry (lowest index, from 0) whose name equals `name` without regard to ASCII case.
std::optional<std::size_t> findSkinEntry(const SkinIndex& index, std::string_view name);

// Where an entry's bytes lie in the file: H + offset, size bytes.
struct SkinEntrySpan {
  std::size_t offset = 0;
  std::size_t size = 0;
};
// The span of entry `entry`, checked against a file of `fileSize` bytes: fails when H, the
// offset or the size is not a whole number of zero or more, or the span runs past the end.
Result<SkinEntrySpan> skinEntrySpan(const SkinIndex& index, std::size_t entry,
                                    std::uint64_t fileSize);

// The bytes of the entry called `name` (found as findSkinEntry finds it): from the file's
// bytes, or read from the file at `path` (opened and closed for this one entry).
Result<std::string_view> skinEntryBytes(std::string_view fileBytes, const SkinIndex& index,
                                        std::string_view name);
Result<std::string> readSkinEntry(const std::string& path, const SkinIndex& index,
                                  std::string_view name);

// One picture to pack.
struct SkinEntry {
  std::string name;
  std::string bytes;
};
// A whole skin file holding `entries` in the given order. Fails on a name longer than a text
// record holds.
Result<std::string> packSkin(const std::vector<SkinEntry>& entries);

// The entries the editor window asks a skin for, in the order it asks: the picture buttons,
// the borders and title-bar buttons at rest, the title bar, the preview frame, the progress bar
// pieces, the logo, and last the title-bar buttons' pressed pictures (read only on a press).
std::vector<std::string> skinEntriesAskedFor();
