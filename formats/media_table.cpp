/*
 * Derives the pack length, item offsets and packaged entries from the stored lengths, counting
 * UTF-8 characters rather than bytes.
 */
#include "formats/media_table.h"

#include "formats/decimal_text.h"

std::uint64_t MediaCollection::packLength() const {
  std::uint64_t total = background ? background->length : 0;
  for (const MediaFile& item : items) total += item.length;
  return total;
}

std::uint64_t MediaCollection::offsetOf(std::size_t item) const {
  std::uint64_t offset = background ? background->length : 0;
  // With a 100-byte background and items of 10 and 20, item 3 starts at 130; an item number past
  // the list gives the pack's end.
  for (std::size_t l = 1; l < item && l <= items.size(); ++l) offset += items[l - 1].length;
  return offset;
}

std::string lastCharacters(const std::string& text, std::size_t count) {
  std::size_t start = text.size();
  for (std::size_t found = 0; found < count && start > 0;) {
    --start;
    // A continuation byte belongs to the character that starts before it.
    if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) ++found;
  }
  return text.substr(start);
}

std::string packagedMediaEntry(const MediaFile& file) {
  return lastCharacters(file.path, 3) + decimalText(static_cast<std::int64_t>(file.length));
}
