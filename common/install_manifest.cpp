/*
 * Turns an InstallManifest into tab-separated text and back, and measures the files it lists.
 * manifestText writes a heading line, an optional installation line, then one line per entry.
 * parseManifest reads that layout back and refuses the whole text at its first line that does not
 * fit, using the helpers in the anonymous namespace to split, unescape and check each field.
 * fingerprintAt and canonicalFolder work on the file system rather than on text.
 */
#include "common/install_manifest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/system/escaping.h"
#include "platform/system/sha256.h"

namespace {

constexpr std::string_view kHeading = "NimboSS install manifest 1";
constexpr std::string_view kFolderLine = "installation";
constexpr std::string_view kFileLine = "file";
constexpr std::string_view kMadeFolderLine = "folder";
constexpr std::string_view kCreated = "created";
constexpr std::string_view kExisting = "existing";

// Splits on every tab, so an empty line gives one empty field and fields[0] always exists; "a\t"
// gives {"a", ""}.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Undoes backslashEscaped.
std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  return out;
}

// Allows one leading '/', then refuses any empty, "." or ".." component: "Skin/pink.skn" passes,
// while "Skin/", "a//b" and "/" fail.
bool isPlainPath(const std::string& path) {
  if (path.empty()) return false;
  std::size_t start = path.front() == '/' ? 1 : 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = std::string_view(path).substr(
        start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Accepts lower-case digits only, the form manifestText writes without escaping.
bool isDigest(std::string_view text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool parseSize(std::string_view text, std::uint64_t& size) {
  // Nineteen decimal digits stay below 2^64, so the sum in the loop cannot wrap; a twentieth digit
  // could.
  if (text.empty() || text.size() > 19) return false;
  size = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    size = size * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

}  // namespace

const ManifestEntry* InstallManifest::find(std::string_view path) const {
  for (const ManifestEntry& entry : entries) {
    if (entry.path == path) return &entry;
  }
  return nullptr;
}

// The installation line is left out when the folder is empty, as in the payload's list. Paths are
// escaped so that a tab or newline in a name cannot split a line or a field.
std::string manifestText(const InstallManifest& manifest) {
  std::string text = std::string(kHeading) + "\n";
  if (!manifest.folder.empty()) {
    text += std::string(kFolderLine) + "\t" +
            std::string(manifest.folderCreated ? kCreated : kExisting) + "\t" +
            backslashEscaped(manifest.folder) + "\n";
  }
  for (const ManifestEntry& entry : manifest.entries) {
    if (entry.kind == ManifestEntry::Kind::Folder) {
      text += std::string(kMadeFolderLine) + "\t" + backslashEscaped(entry.path) + "\n";
    } else {
      text += std::string(kFileLine) + "\t" + std::to_string(entry.size) + "\t" + entry.sha256 +
              "\t" + backslashEscaped(entry.path) + "\n";
    }
  }
  return text;
}

Result<InstallManifest> parseManifest(std::string_view text) {
  InstallManifest manifest;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Every line, the last included, must end in '\n'.
    if (end == std::string_view::npos) return Failure{"The manifest's last line is cut off."};
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const auto bad = [&](const char* what) {
      return Failure{"Line " + std::to_string(lineNumber) + " of the manifest " + what + "."};
    };
    if (lineNumber == 1) {
      if (line != kHeading) return Failure{"This is not an install manifest this program reads."};
      continue;
    }
    const std::vector<std::string_view> fields = fieldsOf(line);
    // A folder line with the wrong field count falls through to the entry checks below and is
    // refused there as not understood.
    if (fields[0] == kFolderLine && fields.size() == 3) {
      if (fields[1] != kCreated && fields[1] != kExisting) return bad("has an unknown state");
      manifest.folderCreated = fields[1] == kCreated;
      manifest.folder = unescaped(fields[2]);
      // The folder must be absolute and end in '/'; "/opt/x/" is checked as "/opt/x", and "/"
      // alone fails the length test.
      if (manifest.folder.size() < 2 || manifest.folder.front() != '/' ||
          manifest.folder.back() != '/' ||
          !isPlainPath(manifest.folder.substr(0, manifest.folder.size() - 1))) {
        return bad("names no plain folder");
      }
      continue;
    }
    ManifestEntry entry;
    if (fields[0] == kMadeFolderLine && fields.size() == 2) {
      entry.kind = ManifestEntry::Kind::Folder;
      entry.path = unescaped(fields[1]);
    } else if (fields[0] == kFileLine && fields.size() == 4) {
      if (!parseSize(fields[1], entry.size)) return bad("has no size");
      if (!isDigest(fields[2])) return bad("has no digest");
      entry.sha256 = std::string(fields[2]);
      entry.path = unescaped(fields[3]);
    } else {
      return bad("is not understood");
    }
    if (!isPlainPath(entry.path)) return bad("names no plain path");
    manifest.entries.push_back(std::move(entry));
  }
  // Only an empty text reaches here with no lines; a heading alone gives an empty manifest.
  if (lineNumber == 0) return Failure{"The manifest is empty."};
  return manifest;
}

Result<Fingerprint> fingerprintAt(int folder, const std::string& name) {
  // O_NOFOLLOW makes a symbolic link in the last component fail the open. O_NONBLOCK keeps the
  // open of a pipe from waiting; fstat then refuses it.
  const int in = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return Failure{std::strerror(errno)};
  struct stat info {};
  if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(in);
    return Failure{"not a file"};
  }
  Sha256 hasher;
  Fingerprint print;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(in);
      return Failure{std::strerror(error)};
    }
    if (got == 0) break;
    hasher.add(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    // The size counts the bytes actually hashed rather than taking st_size, so size and digest
    // describe the same content.
    print.size += static_cast<std::uint64_t>(got);
  }
  close(in);
  print.sha256 = hasher.hexDigest();
  return print;
}

std::string canonicalFolder(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return {};
  std::string out = resolved;
  struct stat info {};
  // stat follows links, so the slash is added only when the resolved path is a folder; "/" already
  // ends in one.
  if (stat(resolved, &info) == 0 && S_ISDIR(info.st_mode) && out.back() != '/') out += '/';
  return out;
}
