/*
 * Builds payload folders for installer tests. makePayload writes generated bytes for each kPayload
 * row under its source name, and copyBuiltPayload copies a built folder and fills in any rows it
 * lacks with those same bytes. Both end in writePayloadList, which records each row's size and
 * SHA-256 so the list matches what is on disk. RecordingObserver collects progress values and
 * lines, and counts the lines that start with "Copied " to decide when an install is abandoned.
 */
#include "tests/setup/payload_fixture.h"

#include <sys/stat.h>

#include <filesystem>

#include "common/install_manifest.h"
#include "common/product.h"
#include "platform/system/sha256.h"
#include "tests/support/temp_root.h"

std::string copyBuiltPayload(const std::string& folder, const std::string& built) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(built)) {
    fs::copy_file(entry.path(), folder + entry.path().filename().string());
  }
  bool standIns = false;
  for (const PayloadFile& file : kPayload) {
    if (fs::exists(folder + file.source)) continue;
    writeFile(folder + file.source, payloadBytes(file));
    standIns = true;
  }
  // The build's list does not know the stand-ins.
  if (standIns) writePayloadList(folder);
  return folder;
}

std::string payloadBytes(const PayloadFile& file) {
  return std::string("payload ") + file.source + " for " + file.target + "\n";
}

std::string makePayload(const std::string& folder) {
  const std::string base = folder.back() == '/' ? folder : folder + "/";
  for (const PayloadFile& file : kPayload) {
    const std::string path = base + file.source;
    writeFile(path, payloadBytes(file));
    const std::string target = file.target;
    // Only the two program rows get mode 0755, so they can be executed; every other file keeps its
    // default mode.
    if (target == kEditorFile || target == kUninstallerFile) chmod(path.c_str(), 0755);
  }
  writePayloadList(base);
  return base;
}

void writePayloadList(const std::string& folder) {
  InstallManifest list;
  for (const PayloadFile& file : kPayload) {
    const std::string bytes = readFile(folder + file.source);
    list.entries.push_back(
        {ManifestEntry::Kind::File, file.source, bytes.size(), sha256Hex(bytes)});
  }
  writeFile(folder + kPayloadManifest, manifestText(list));
}

int RecordingObserver::copiedLines() const {
  int copied = 0;
  for (const std::string& line : lines) copied += line.rfind("Copied ", 0) == 0 ? 1 : 0;
  return copied;
}
