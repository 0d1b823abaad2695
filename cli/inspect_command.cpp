// nimboss inspect FILE: shows what a file of the product holds. For a created screen saver it
// finds the settings after the player, checks them and prints every record and the table of
// media with each item's offset and length (or path); for a project or settings file it prints
// every record, as "nimboss records" does.

#include <cstdio>
#include <fstream>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "formats/package_reader.h"

namespace {

bool startsAsProgram(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, sizeof magic) && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' &&
         magic[3] == 'F';
}

}  // namespace

int runInspectCommand(const Arguments& args) {
  CommandLine line("inspect FILE",
                   "Shows the records and media of a screen saver, or the records of a project.");
  line.addPositional("FILE", "A created screen saver, a project or a settings file.");
  if (const auto done = line.parse(args, 1)) return *done;
  const std::string file = line.positionals()[0];
  if (!startsAsProgram(file)) return runRecordsCommand({"--", file});
  Result<PackageReader> package = PackageReader::openScreenSaver(file);
  if (!package) {
    std::fprintf(stderr, "nimboss: %s\n", package.message().c_str());
    return 1;
  }
  const std::string listing = packageListing(*package);
  std::fwrite(listing.data(), 1, listing.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fputs("nimboss: cannot write the output\n", stderr);
    return 1;
  }
  return 0;
}
