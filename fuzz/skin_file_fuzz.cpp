// Fuzzes the reader of skin files. Beyond not crashing: every entry span it accepts lies inside
// the file and gives the same bytes as the lookup by name finds for the first entry of that
// name, and a skin whose entries all read packs back into a skin that reads the same entries.

#include <vector>

#include "formats/skin_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SkinIndex index;
  if (!readSkinIndex(bytes, index)) return 0;
  fuzz::require(index.names.size() == index.count() && index.offsets.size() == index.count(),
                "the directory lists a name, an offset and a size per entry");

  std::vector<SkinEntry> entries;
  bool whole = true;
  for (std::size_t k = 0; k < index.count(); ++k) {
    Result<SkinEntrySpan> span = skinEntrySpan(index, k, size);
    if (!span) {
      whole = false;
      continue;
    }
    fuzz::require(span->offset <= size && span->size <= size - span->offset,
                  "an accepted entry lies inside the file");
    const std::string_view entry = bytes.substr(span->offset, span->size);
    const std::optional<std::size_t> first = findSkinEntry(index, index.names[k]);
    fuzz::require(first.has_value() && *first <= k, "an entry's name finds it or one before it");
    if (*first == k) {
      Result<std::string_view> found = skinEntryBytes(bytes, index, index.names[k]);
      fuzz::require(found.ok() && *found == entry, "the lookup by name gives the entry's bytes");
    }
    entries.push_back({index.names[k], std::string(entry)});
  }
  if (!whole) return 0;

  Result<std::string> packed = packSkin(entries);
  fuzz::require(packed.ok(), "names that were read can be packed");
  SkinIndex again;
  fuzz::require(readSkinIndex(*packed, again).ok(), "a packed skin reads");
  fuzz::require(again.count() == entries.size(), "a packed skin has every entry");
  for (std::size_t k = 0; k < entries.size(); ++k) {
    Result<SkinEntrySpan> span = skinEntrySpan(again, k, packed->size());
    fuzz::require(
        span.ok() && again.names[k] == entries[k].name &&
            std::string_view(*packed).substr(span->offset, span->size) == entries[k].bytes,
        "a packed skin holds the same entries");
  }
  return 0;
}
