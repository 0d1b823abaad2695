#pragma once

// LocalFileSystem: FileSystem on the machine's own files through plain POSIX calls. Reads and
// writes go straight to the system in the caller's chunk sizes, without a second buffer, and a
// copy between two of its files is done by the kernel (copy_file_range) where it can, so the
// bytes never pass through the program.

#include "platform/system/file_system.h"

class LocalFileSystem : public FileSystem {
 public:
  Result<std::unique_ptr<Input>> openForReading(const std::string& path) override;
  Result<std::unique_ptr<Output>> create(const std::string& path,
                                         Durability durability = Durability::Ordinary) override;
  Result<std::uint64_t> fileSize(const std::string& path) override;
  bool exists(const std::string& path) override;
  Status remove(const std::string& path) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status makeExecutable(const std::string& path) override;
  Status copy(Input& from, Output& to, std::size_t bytes, std::vector<char>& buffer) override;
};
