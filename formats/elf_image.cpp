#include "formats/elf_image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads header fields of a file of `size` bytes through `readAt(offset, bytes, into)`, which
// fills `into` with the `bytes` bytes at `offset` (they lie inside the file) or says it cannot.
template <class ReadAt>
class HeaderReader {
 public:
  HeaderReader(const ReadAt& readAt, std::uint64_t size, bool bigEndian)
      : readAt_(readAt), size_(size), bigEndian_(bigEndian) {}

  // The unsigned value of `bytes` bytes at `offset`; false when they lie past the end.
  bool read(std::uint64_t offset, int bytes, std::uint64_t& value) const {
    if (offset > size_ || size_ - offset < static_cast<std::uint64_t>(bytes)) return false;
    unsigned char buffer[8] = {};
    if (!readAt_(offset, static_cast<std::size_t>(bytes), buffer)) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i) {
      const int index = bigEndian_ ? i : bytes - 1 - i;
      value = (value << 8) | buffer[index];
    }
    return true;
  }

 private:
  const ReadAt& readAt_;
  std::uint64_t size_;
  bool bigEndian_;
};

constexpr std::uint64_t kNoBits = 8;  // SHT_NOBITS: a section without bytes in the file
constexpr std::uint64_t kMaxHeaders = 1u << 20;

// The length of the program in a file of `size` bytes named `path`, read through `readAt`.
template <class ReadAt>
Result<std::uint64_t> imageLength(const std::string& path, std::uint64_t size,
                                  const ReadAt& readAt) {
  unsigned char ident[16] = {};
  if (size < 16 || !readAt(0, 16, ident) || ident[0] != 0x7F || ident[1] != 'E' ||
      ident[2] != 'L' || ident[3] != 'F') {
    return Failure{"\"" + path + "\" is not a program (no ELF header)"};
  }
  const bool wide = ident[4] == 2;
  if ((ident[4] != 1 && ident[4] != 2) || (ident[5] != 1 && ident[5] != 2)) {
    return Failure{"\"" + path + "\" has an ELF header of an unknown kind"};
  }
  const HeaderReader<ReadAt> in(readAt, size, ident[5] == 2);
  const int word = wide ? 8 : 4;
  const auto damaged = [&] { return Failure{"The ELF headers of \"" + path + "\" are damaged"}; };

  // Offsets of the fields of the file header, for 32- and 64-bit files.
  const std::uint64_t phoffAt = wide ? 0x20 : 0x1C;
  const std::uint64_t shoffAt = wide ? 0x28 : 0x20;
  const std::uint64_t ehsizeAt = wide ? 0x34 : 0x28;
  std::uint64_t phoff = 0, shoff = 0, ehsize = 0, phentsize = 0, phnum = 0, shentsize = 0,
                shnum = 0;
  if (!in.read(phoffAt, word, phoff) || !in.read(shoffAt, word, shoff) ||
      !in.read(ehsizeAt, 2, ehsize) || !in.read(ehsizeAt + 2, 2, phentsize) ||
      !in.read(ehsizeAt + 4, 2, phnum) || !in.read(ehsizeAt + 6, 2, shentsize) ||
      !in.read(ehsizeAt + 8, 2, shnum)) {
    return damaged();
  }
  // With more sections than the field holds, the count is the size of section 0.
  if (shnum == 0 && shoff != 0) {
    if (!in.read(shoff + (wide ? 0x20 : 0x14), word, shnum)) return damaged();
  }
  if (shnum > kMaxHeaders || phnum > kMaxHeaders || phoff > size || shoff > size) {
    return damaged();
  }
  // Headers shorter than their fields would overlap one another.
  if ((shnum > 0 && shentsize < (wide ? 0x40u : 0x28u)) ||
      (phnum > 0 && phentsize < (wide ? 0x38u : 0x20u))) {
    return damaged();
  }
  // Every extent is checked against the size first, so no sum below can wrap around.
  const auto inside = [&](std::uint64_t offset, std::uint64_t length) {
    return offset <= size && length <= size - offset;
  };

  std::uint64_t end = ehsize;
  if (phnum > 0) end = std::max(end, phoff + phnum * phentsize);
  if (shnum > 0) end = std::max(end, shoff + shnum * shentsize);
  for (std::uint64_t k = 0; k < shnum; ++k) {
    const std::uint64_t header = shoff + k * shentsize;
    std::uint64_t type = 0, offset = 0, length = 0;
    if (!in.read(header + 4, 4, type) || !in.read(header + (wide ? 0x18 : 0x10), word, offset) ||
        !in.read(header + (wide ? 0x20 : 0x14), word, length)) {
      return damaged();
    }
    if (type == kNoBits) continue;
    if (!inside(offset, length)) return damaged();
    end = std::max(end, offset + length);
  }
  for (std::uint64_t k = 0; k < phnum; ++k) {
    const std::uint64_t header = phoff + k * phentsize;
    std::uint64_t offset = 0, length = 0;
    if (!in.read(header + (wide ? 0x08 : 0x04), word, offset) ||
        !in.read(header + (wide ? 0x20 : 0x10), word, length)) {
      return damaged();
    }
    if (!inside(offset, length)) return damaged();
    end = std::max(end, offset + length);
  }
  if (end > size) return damaged();
  return end;
}

}  // namespace

Result<std::uint64_t> elfImageLength(const std::string& path) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return Failure{"Cannot read \"" + path + "\""};
  if (fseeko(file.get(), 0, SEEK_END) != 0) return Failure{"Cannot read \"" + path + "\""};
  const auto size = static_cast<std::uint64_t>(ftello(file.get()));
  const auto readAt = [&](std::uint64_t offset, std::size_t bytes, unsigned char* into) {
    return fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET) == 0 &&
           std::fread(into, 1, bytes, file.get()) == bytes;
  };
  return imageLength(path, size, readAt);
}

Result<std::uint64_t> elfImageLengthOf(std::string_view bytes, const std::string& name) {
  const auto readAt = [&](std::uint64_t offset, std::size_t count, unsigned char* into) {
    std::memcpy(into, bytes.data() + offset, count);
    return true;
  };
  return imageLength(name, bytes.size(), readAt);
}
