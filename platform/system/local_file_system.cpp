/*
 * Implements the FileSystem interface over POSIX file descriptors. openForReading and create hand
 * out LocalInput and LocalOutput objects, each owning one descriptor that it closes when
 * destroyed. Their read and write loops retry on EINTR and on short transfers until every
 * requested byte has moved. copy recognises a pair of these objects by their dynamic type and lets
 * the kernel move the bytes. It falls back to the base class's buffered copy otherwise. Each
 * failure becomes a Failure message naming the path and the system's reason.
 */
#include "platform/system/local_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Reads errno, so it must be called before any other call that may change errno.
std::string reason() {
  return std::strerror(errno);
}

std::string quoted(const std::string& path) {
  return "\"" + path + "\"";
}

class LocalInput : public FileSystem::Input {
 public:
  LocalInput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~LocalInput() override { ::close(fd_); }
  // Copying is disabled so that two objects never close the same descriptor.
  LocalInput(const LocalInput&) = delete;
  LocalInput& operator=(const LocalInput&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  Status read(char* into, std::size_t bytes) override {
    while (bytes > 0) {
      const ssize_t got = ::read(fd_, into, bytes);
      if (got < 0) {
        if (errno == EINTR) continue;
        return Failure{"Cannot read " + quoted(path_) + ": " + reason()};
      }
      // A zero-byte read means the file ended before the requested count, and read demands the
      // whole count, so this is a failure.
      if (got == 0) return Failure{"Cannot read " + quoted(path_) + ": the file ends early"};
      into += got;
      bytes -= static_cast<std::size_t>(got);
    }
    return {};
  }

 private:
  int fd_;
  std::string path_;
};

class LocalOutput : public FileSystem::Output {
 public:
  LocalOutput(int fd, std::string path, FileSystem::Durability durability)
      : fd_(fd), path_(std::move(path)), durability_(durability) {}
  // Closes only when close() has not already done so; an error from this close cannot be reported.
  ~LocalOutput() override {
    if (fd_ >= 0) ::close(fd_);
  }
  LocalOutput(const LocalOutput&) = delete;
  LocalOutput& operator=(const LocalOutput&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  Status write(const char* bytes, std::size_t count) override {
    if (fd_ < 0) return Failure{quoted(path_) + " is already closed"};
    while (count > 0) {
      const ssize_t put = ::write(fd_, bytes, count);
      if (put < 0) {
        if (errno == EINTR) continue;
        return Failure{"Cannot write " + quoted(path_) + ": " + reason()};
      }
      bytes += put;
      count -= static_cast<std::size_t>(put);
    }
    return {};
  }

  Status close() override {
    if (fd_ < 0) return {};
    // fd_ becomes -1 first, whatever happens below. A second close() then succeeds without
    // touching the descriptor, and the destructor leaves it alone.
    const int fd = std::exchange(fd_, -1);
    if (durability_ == FileSystem::Durability::Synced && ::fsync(fd) != 0) {
      // The reason is taken before ::close, which may overwrite errno. The descriptor is closed
      // anyway so that it does not leak.
      const std::string why = reason();
      ::close(fd);
      return Failure{"Cannot write " + quoted(path_) + ": " + why};
    }
    if (::close(fd) != 0) return Failure{"Cannot write " + quoted(path_) + ": " + reason()};
    return {};
  }

 private:
  int fd_;
  std::string path_;
  FileSystem::Durability durability_;
};

}  // namespace

Result<std::unique_ptr<FileSystem::Input>> LocalFileSystem::openForReading(
    const std::string& path) {
  // O_CLOEXEC keeps the descriptor from passing into programs this process starts.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure{"Cannot read " + quoted(path) + ": " + reason()};
  struct stat info {};
  // Opening a folder read-only succeeds on POSIX, so the type is checked after opening.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return Failure{"Cannot read " + quoted(path) + ": it is a folder"};
  }
  return std::unique_ptr<Input>(std::make_unique<LocalInput>(fd, path));
}

Result<std::unique_ptr<FileSystem::Output>> LocalFileSystem::create(const std::string& path,
                                                                    Durability durability) {
  // O_TRUNC empties an existing file, and a new file gets 0666 less the process umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Failure{"Cannot create " + quoted(path) + ": " + reason()};
  return std::unique_ptr<Output>(std::make_unique<LocalOutput>(fd, path, durability));
}

Result<std::uint64_t> LocalFileSystem::fileSize(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return Failure{"Cannot read " + quoted(path) + ": " + reason()};
  if (S_ISDIR(info.st_mode)) return Failure{"Cannot read " + quoted(path) + ": it is a folder"};
  return static_cast<std::uint64_t>(info.st_size);
}

bool LocalFileSystem::exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow symbolic links, so a link whose target is gone still counts as existing.
  return ::lstat(path.c_str(), &info) == 0;
}

Status LocalFileSystem::remove(const std::string& path) {
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
  return Failure{"Cannot delete " + quoted(path) + ": " + reason()};
}

Status LocalFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  return Failure{"Cannot rename " + quoted(from) + " to " + quoted(to) + ": " + reason()};
}

Status LocalFileSystem::makeExecutable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return Failure{"Cannot make " + quoted(path) + " runnable: " + reason()};
  }
  // Whoever may read it may run it: r bits copied onto the x bits.
  const mode_t mode = (info.st_mode & 07777) | ((info.st_mode & 0444) >> 2);
  // Example: 0644 gives 0644 | 0111 = 0755, and 0600 gives 0700. The 07777 mask keeps the special
  // bits and drops the file-type bits.
  if (::chmod(path.c_str(), mode) != 0) {
    return Failure{"Cannot make " + quoted(path) + " runnable: " + reason()};
  }
  return {};
}

Status LocalFileSystem::copy(Input& from, Output& to, std::size_t bytes,
                             std::vector<char>& buffer) {
  // Only a pair of this file's own objects, with the output still open, can go through the kernel.
  // Anything else takes the base class's buffered copy.
  auto* in = dynamic_cast<LocalInput*>(&from);
  auto* out = dynamic_cast<LocalOutput*>(&to);
  if (in == nullptr || out == nullptr || out->fd() < 0) {
    return FileSystem::copy(from, to, bytes, buffer);
  }
  std::size_t done = 0;
  while (done < bytes) {
    // Null offsets make the call use and advance both descriptors' file positions, so a later read
    // or write carries on after the copied bytes.
    const ssize_t moved = ::copy_file_range(in->fd(), nullptr, out->fd(), nullptr, bytes - done, 0);
    if (moved > 0) {
      done += static_cast<std::size_t>(moved);
      continue;
    }
    // Zero moved means the source ended before `bytes` were copied.
    if (moved == 0) return Failure{"Cannot read " + quoted(in->path()) + ": the file ends early"};
    if (errno == EINTR) continue;
    // Kernels and file systems that cannot copy between these two files say so before moving
    // anything; the rest then goes through memory.
    if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) {
      return FileSystem::copy(from, to, bytes - done, buffer);
    }
    // These errors concern the destination, so they are reported against the output path, and any
    // other error against the input path.
    if (errno == ENOSPC || errno == EIO || errno == EFBIG || errno == EDQUOT) {
      return Failure{"Cannot write " + quoted(out->path()) + ": " + reason()};
    }
    return Failure{"Cannot read " + quoted(in->path()) + ": " + reason()};
  }
  return {};
}
