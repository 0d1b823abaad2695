// make_payload: lays out the installer folder from the build's program folder.
//   make_payload PROGRAM_DIR PAYLOAD_DIR SETUP
// Copies the installer SETUP and, for every payload row, the built file named by its target
// (found whatever the case of its name) to the row's neutral name, unchanged. A copy newer than
// its built file and of the same size is left alone. A row whose file the build has not made is
// reported and left out, so the folder holds what the build makes today. Last it writes the
// payload's own list (every file there with its size and SHA-256 digest), which the installer
// checks before it copies anything.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "common/install_manifest.h"
#include "common/payload.h"
#include "platform/system/atomic_file.h"
#include "platform/system/fixed_names.h"

namespace {

namespace fs = std::filesystem;

bool place(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // A copy made after the built file last changed, of its size, is that file.
  if (fs::exists(to, error) && fs::file_size(from, error) == fs::file_size(to, error) &&
      fs::last_write_time(to, error) >= fs::last_write_time(from, error)) {
    return true;
  }
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  if (error) {
    std::cerr << "make_payload: cannot copy " << from << " to " << to << ": " << error.message()
              << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_payload PROGRAM_DIR PAYLOAD_DIR SETUP\n";
    return 2;
  }
  const std::string program = std::string(argv[1]) + "/";
  const fs::path payload = argv[2];
  std::error_code error;
  fs::create_directories(payload, error);
  if (error) {
    std::cerr << "make_payload: cannot create " << payload << ": " << error.message() << "\n";
    return 1;
  }
  bool ok = place(argv[3], payload / fs::path(argv[3]).filename());
  for (const PayloadFile& file : kPayload) {
    const std::string built = resolveFixedName(program, file.target);
    if (!fs::is_regular_file(built)) {
      std::cout << "make_payload: " << file.source << " left out: the build made no " << file.target
                << " yet\n";
      fs::remove(payload / file.source, error);
      continue;
    }
    ok = place(built, payload / file.source) && ok;
  }
  InstallManifest list;
  for (const PayloadFile& file : kPayload) {
    const std::string path = (payload / file.source).string();
    if (!fs::exists(path, error)) continue;
    const Result<Fingerprint> print = fingerprintAt(AT_FDCWD, path);
    if (!print) {
      std::cerr << "make_payload: cannot read " << path << ": " << print.message() << "\n";
      ok = false;
      continue;
    }
    list.entries.push_back({ManifestEntry::Kind::File, file.source, print->size, print->sha256});
  }
  const std::string listPath = (payload / kPayloadManifest).string();
  if (Status written = replaceFileAtomically(listPath, manifestText(list), 0644); !written) {
    std::cerr << "make_payload: cannot write " << listPath << ": " << written.message() << "\n";
    ok = false;
  }
  return ok ? 0 : 1;
}
