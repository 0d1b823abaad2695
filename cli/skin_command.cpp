// nimboss skin FILE [--extract DIR]: lists every entry of a skin file — its name, offset, size
// and picture format and size, or what is wrong with it — and names the pictures the editor
// window asks for that the skin lacks or cannot decode. With --extract each readable entry is
// written into DIR under its own name. Exit status 1 when the skin cannot serve the window.

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/gui_application.h"
#include "formats/skin_file.h"
#include "platform/system/system_paths.h"

namespace {

std::string readWholeFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ok = !in.bad();
  return bytes;
}

// "GIF 64x56", or why the bytes are not a picture.
bool describePicture(std::string_view bytes, std::string& description) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  const QImage image = reader.read();
  if (image.isNull()) {
    description = "problem: not a picture (" + reader.errorString().toStdString() + ")";
    return false;
  }
  description = format.toUpper().toStdString() + " " + std::to_string(image.width()) + "x" +
                std::to_string(image.height());
  return true;
}

// An entry name is used as a file name only when it cannot leave the folder.
bool safeFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// Entry names compare without regard to ASCII case.
std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool writeWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int runSkinCommand(const Arguments& args) {
  CommandLine line("skin FILE [--extract DIR]",
                   "Lists the pictures and settings of a skin file, or writes them out.");
  line.addPositional("FILE", "The skin file (.skn).");
  line.addValueOption({"extract"}, "DIR", "Write every entry of the skin into DIR.");
  if (const auto done = line.parse(args, 1)) return *done;
  const std::optional<std::string> extract = line.value("extract");
  const std::optional<std::string> path = line.positionals()[0];
  bool read = false;
  const std::string file = readWholeFile(*path, read);
  if (!read) {
    std::fprintf(stderr, "nimboss: cannot read \"%s\"\n", path->c_str());
    return 1;
  }
  SkinIndex index;
  if (const Status status = readSkinIndex(file, index); !status) {
    std::fprintf(stderr, "nimboss: \"%s\": %s\n", path->c_str(), status.message().c_str());
    return 1;
  }
  std::string folder;
  if (extract) {
    folder = *extract;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (const Status made = ensureFolder(folder); !made) {
      std::fprintf(stderr, "nimboss: %s\n", made.message().c_str());
      return 1;
    }
  }
  ensureGuiApplication();

  std::printf("%s: data at %s, %zu entries\n", path->c_str(), index.H.c_str(), index.count());
  std::set<std::string> usable;  // upper-cased names of the entries the window would get
  bool writeFailed = false;
  for (std::size_t i = 0; i < index.count(); ++i) {
    const std::string& name = index.names[i];
    std::string listed = std::to_string(i + 1) + " \"" + name + "\" offset " + index.offsets[i] +
                         " size " + index.sizes[i] + ": ";
    const std::optional<std::size_t> first = findSkinEntry(index, name);
    const bool shadowed = first && *first != i;
    const Result<SkinEntrySpan> span = skinEntrySpan(index, i, file.size());
    std::string description;
    bool picture = false;
    if (!span) {
      description = "problem: " + span.message();
    } else {
      const std::string_view bytes = std::string_view(file).substr(span->offset, span->size);
      picture = describePicture(bytes, description);
      if (extract && !shadowed) {
        if (!safeFileName(name)) {
          description += "; not extracted: the name is not a plain file name";
        } else if (!writeWholeFile(folder + name, bytes)) {
          description += "; cannot write \"" + folder + name + "\"";
          writeFailed = true;
        }
      }
    }
    if (shadowed) description += "; unused: entry " + std::to_string(*first + 1) + " has this name";
    if (picture && !shadowed) {
      usable.insert(upperCase(name));
    }
    listed += description + "\n";
    std::fputs(listed.c_str(), stdout);
  }
  bool complete = true;
  for (const std::string& needed : skinEntriesAskedFor()) {
    if (usable.count(upperCase(needed)) != 0) continue;
    const bool present = findSkinEntry(index, needed).has_value();
    std::printf("%s \"%s\", which the window asks for\n",
                present ? "unreadable:" : "missing:", needed.c_str());
    complete = false;
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fputs("nimboss: cannot write the output\n", stderr);
    return 1;
  }
  return complete && !writeFailed ? 0 : 1;
}
