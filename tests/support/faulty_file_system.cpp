/*
 * Wraps the real local files so that a test can make chosen calls fail with a message like an
 * operating-system error. Each overridden method first asks due with its operation and path, and
 * then either returns the planned failure without touching the real file or forwards the call.
 * create wraps each real output in a FaultyOutput, which asks due again on every write and on
 * close. The rules and the failure count live in the FaultyFileSystem, and every output reaches
 * them through a reference.
 */
#include "tests/support/faulty_file_system.h"

namespace {

// Suffix test: an empty end matches every path, and "/x/a.ini" ends with "a.ini" while
// "/x/a.ini.bak" does not.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class FaultyOutput : public FileSystem::Output {
 public:
  FaultyOutput(std::unique_ptr<FileSystem::Output> real, FaultyFileSystem& files, std::string path)
      : real_(std::move(real)), files_(files), path_(std::move(path)) {}
  Status write(const char* bytes, std::size_t count) override {
    // The check comes before forwarding, so a failed write leaves the real file without these
    // bytes.
    if (files_.due(FaultyFileSystem::Operation::Write, path_)) {
      return Failure{"Cannot write \"" + path_ + "\": No space left on device"};
    }
    return real_->write(bytes, count);
  }
  Status close() override {
    // The real file is closed in every case, so a planned close failure leaves a closed file on
    // disk while the caller still sees an error.
    Status closed = real_->close();
    if (files_.due(FaultyFileSystem::Operation::Close, path_)) {
      return Failure{"Cannot write \"" + path_ + "\": No space left on device"};
    }
    return closed;
  }

 private:
  std::unique_ptr<FileSystem::Output> real_;
  FaultyFileSystem& files_;
  std::string path_;
};

}  // namespace

void FaultyFileSystem::failOn(Operation operation, std::string pathEnd, int times) {
  // Rules keep the order they were added in, and due uses up the first one that matches.
  rules_.push_back({operation, std::move(pathEnd), times});
}

bool FaultyFileSystem::due(Operation operation, const std::string& path) {
  for (Rule& rule : rules_) {
    // A used-up rule stays in the list but is skipped; a negative count never reaches zero, so
    // such a rule matches every time.
    if (rule.operation != operation || rule.times == 0 || !endsWith(path, rule.pathEnd)) continue;
    --rule.times;
    ++failures_;
    return true;
  }
  return false;
}

Result<std::unique_ptr<FileSystem::Input>> FaultyFileSystem::openForReading(
    const std::string& path) {
  if (due(Operation::Open, path)) {
    return Failure{"Cannot read \"" + path + "\": No such file or directory"};
  }
  return real_.openForReading(path);
}

Result<std::unique_ptr<FileSystem::Output>> FaultyFileSystem::create(const std::string& path,
                                                                     Durability durability) {
  if (due(Operation::Create, path)) {
    return Failure{"Cannot create \"" + path + "\": Permission denied"};
  }
  Result<std::unique_ptr<Output>> real = real_.create(path, durability);
  if (!real) return real;
  // The wrapper keeps a reference to this object, so the FaultyFileSystem must outlive every
  // output it hands out.
  return std::unique_ptr<Output>(
      std::make_unique<FaultyOutput>(std::move(real).value(), *this, path));
}

Result<std::uint64_t> FaultyFileSystem::fileSize(const std::string& path) {
  if (due(Operation::Size, path)) {
    return Failure{"Cannot read \"" + path + "\": No such file or directory"};
  }
  return real_.fileSize(path);
}

Status FaultyFileSystem::remove(const std::string& path) {
  if (due(Operation::Remove, path)) {
    return Failure{"Cannot delete \"" + path + "\": Device or resource busy"};
  }
  return real_.remove(path);
}

Status FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  // Only the source path is matched; the destination plays no part in choosing a rule.
  if (due(Operation::Rename, from)) {
    return Failure{"Cannot rename \"" + from + "\": Input/output error"};
  }
  return real_.rename(from, to);
}

Status FaultyFileSystem::makeExecutable(const std::string& path) {
  if (due(Operation::MakeExecutable, path)) {
    return Failure{"Cannot make \"" + path + "\" runnable: Operation not permitted"};
  }
  return real_.makeExecutable(path);
}
