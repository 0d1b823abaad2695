#pragma once

// LocalFileSystem: FileSystem on the machine's own files through plain POSIX calls. Reads and
// writes go straight to the system in the caller's chunk sizes, without a second buffer, so a
// copy in large chunks costs what the chunks cost and no more.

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
};
