// Fuzzes the reader of project files. Beyond not crashing: a project that reads can be
// written, and the file written from it reads back into a project that writes the very same
// records.

#include "formats/project_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/system/local_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string first = fuzz::scratchPath("project-1.QVX");
  static const std::string second = fuzz::scratchPath("project-2.QVX");
  ScreenSaverProject read;
  if (!readProjectBytes(std::string(reinterpret_cast<const char*>(data), size), "input", read)) {
    return 0;
  }

  LocalFileSystem files;
  fuzz::require(writeProjectFile(files, first, read).ok(), "a project that reads can be written");
  ScreenSaverProject again;
  fuzz::require(readProjectFile(first, again).ok(), "a written project reads back");
  fuzz::require(writeProjectFile(files, second, again).ok(), "a project read back can be written");
  fuzz::require(fuzz::readBytes(first) == fuzz::readBytes(second),
                "a project read back writes the same records");
  return 0;
}
