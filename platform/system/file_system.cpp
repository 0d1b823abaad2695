/*
 * The default copy does one read into the buffer, which is grown but never shrunk, then one write.
 * A failed read returns before anything is written.
 */
#include "platform/system/file_system.h"

FileSystem::Input::~Input() = default;
FileSystem::Output::~Output() = default;
FileSystem::~FileSystem() = default;

Status FileSystem::copy(Input& from, Output& to, std::size_t bytes, std::vector<char>& buffer) {
  if (buffer.size() < bytes) buffer.resize(bytes);
  if (Status read = from.read(buffer.data(), bytes); !read) return read;
  return to.write(buffer.data(), bytes);
}
