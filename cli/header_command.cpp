// nimboss header FILE...: prints the picture format, size and colour depth of each file as the
// editor shows them under the preview, one line "FILE: text" per argument in argument order.
// Files that are missing or not recognised get a line too ("---"); they are not errors.

#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "formats/image_header.h"

int runHeaderCommand(const Arguments& args) {
  CommandLine line("header FILE...",
                   "Prints the format, size and colour depth of pictures, one line per file.");
  line.addPositional("FILE...", "The pictures.");
  if (const auto done = line.parse(args, std::nullopt)) return *done;
  for (const std::string& path : line.positionals()) {
    const std::string shown = path + ": " + pictureInfoText(ReadImageHeader(path)) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stdout);
  }
  // A script reading the lines must learn when they did not all arrive (a full disk, a
  // closed pipe).
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fputs("nimboss: cannot write the output\n", stderr);
    return 1;
  }
  return 0;
}
