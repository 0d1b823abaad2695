#pragma once

// FaultyFileSystem: the machine's files, except that chosen operations on chosen files fail the
// way a full disk, a vanished file or a locked file would. A test names the operation and the
// end of the path; the first matching calls (as many as it asks) fail, everything else goes
// through to the real files. It records nothing else.

#include <string>
#include <vector>

#include "platform/system/local_file_system.h"

class FaultyFileSystem : public FileSystem {
 public:
  enum class Operation { Open, Create, Write, Close, Size, Remove, Rename, MakeExecutable };

  // The next `times` calls of `operation` on a path ending in `pathEnd` fail.
  void failOn(Operation operation, std::string pathEnd, int times = 1);
  // How many planned failures have happened.
  int failuresSoFar() const { return failures_; }

  Result<std::unique_ptr<Input>> openForReading(const std::string& path) override;
  Result<std::unique_ptr<Output>> create(const std::string& path,
                                         Durability durability = Durability::Ordinary) override;
  Result<std::uint64_t> fileSize(const std::string& path) override;
  bool exists(const std::string& path) override { return real_.exists(path); }
  Status remove(const std::string& path) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status makeExecutable(const std::string& path) override;

  // Whether a planned failure of `operation` on `path` is due now (and counts it).
  bool due(Operation operation, const std::string& path);

 private:
  struct Rule {
    Operation operation;
    std::string pathEnd;
    int times;
  };
  LocalFileSystem real_;
  std::vector<Rule> rules_;
  int failures_ = 0;
};
