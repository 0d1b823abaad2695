#pragma once

// FileSystem: the file operations of the editor's long jobs — saving a project, building and
// installing a screen saver — behind one interface, so that a test can make any single
// operation fail the way a full disk, a vanished file or a locked folder would. It takes paths
// exactly as given: it resolves no fixed names, creates no folders and asks the user nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/result.h"

class FileSystem {
 public:
  // A file open for reading from its first byte on.
  class Input {
   public:
    virtual ~Input();
    // Reads exactly `bytes` bytes; a file that ends first is a failure.
    virtual Status read(char* into, std::size_t bytes) = 0;
  };

  // A new file open for writing.
  class Output {
   public:
    virtual ~Output();
    virtual Status write(const char* bytes, std::size_t count) = 0;
    // Finishes the file; a write the system held back and then could not do (a full disk) is
    // reported here. Dropping an Output without close() just closes it.
    virtual Status close() = 0;
  };

  // Whether close() waits until the bytes are on the disk. Files that are renamed over a
  // user's file afterwards want that; large intermediate files do not need it.
  enum class Durability { Ordinary, Synced };

  virtual ~FileSystem();

  virtual Result<std::unique_ptr<Input>> openForReading(const std::string& path) = 0;
  // Creates `path`, emptying an existing file.
  virtual Result<std::unique_ptr<Output>> create(const std::string& path,
                                                 Durability durability = Durability::Ordinary) = 0;
  virtual Result<std::uint64_t> fileSize(const std::string& path) = 0;
  // Whether anything (a hidden file too, or a dangling link) has that name.
  virtual bool exists(const std::string& path) = 0;
  // Removes a file; a file that is already gone counts as removed.
  virtual Status remove(const std::string& path) = 0;
  // Renames `from` to `to`, replacing `to` in one step when it exists.
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // Lets whoever may read the file also run it, as a created screen saver must be run.
  virtual Status makeExecutable(const std::string& path) = 0;

  // Moves the next `bytes` bytes of `from` to the end of `to`, as one read and one write
  // through `buffer` (grown to `bytes` when smaller). A file system that can copy between files
  // without passing the bytes through the program does that instead.
  virtual Status copy(Input& from, Output& to, std::size_t bytes, std::vector<char>& buffer);
};
