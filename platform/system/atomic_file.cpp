/*
 * Writes the bytes to a unique temporary file beside the target, sets its mode, syncs it when
 * asked, closes it and renames it over the target. Every failure after the temporary exists closes
 * it if it is still open and unlinks it, so only a complete, closed file is ever renamed into
 * place.
 */
#include "platform/system/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

Status replaceFileAtomically(const std::string& path, std::string_view bytes, mode_t mode,
                             FileSync sync) {
  // mkstemp replaces the trailing XXXXXX in place. Keeping the file in the target's folder keeps
  // the final rename on one file system.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Failure{std::strerror(errno)};
  const auto fail = [&](int error, bool open) {
    if (open) ::close(fd);
    ::unlink(temporary.c_str());
    return Failure{std::strerror(error)};
  };
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  // write may store fewer bytes than asked, so the loop advances by what was actually written.
  while (left > 0) {
    const ssize_t put = ::write(fd, next, left);
    if (put < 0) {
      if (errno == EINTR) continue;
      return fail(errno, true);
    }
    next += put;
    left -= static_cast<std::size_t>(put);
  }
  if (::fchmod(fd, mode) != 0) return fail(errno, true);
  if (sync == FileSync::Synced && ::fsync(fd) != 0) return fail(errno, true);
  // A failed close is not retried, so the temporary is only unlinked here.
  if (::close(fd) != 0) return fail(errno, false);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno, false);
  return {};
}
