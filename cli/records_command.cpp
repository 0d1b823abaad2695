// nimboss records FILE: prints every record of a record file as "N: text"; raw records (and
// records whose bytes are not a valid text record) are printed quoted with their 128 bytes.

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "formats/record_file.h"
#include "platform/system/escaping.h"

namespace {

// Record 28 and 29 of the settings and project files are raw selection strings: 128 bytes of
// spaces and "1". A text record starts with its byte count, which is never a space or "1" in
// its low byte and a zero or small high byte, so the two forms are told apart by their bytes.
bool looksRaw(const std::string& bytes) {
  if (bytes.size() != kRecordBytes) return false;
  for (char c : bytes) {
    if (c != ' ' && c != '1') return false;
  }
  return true;
}

}  // namespace

int runRecordsCommand(const Arguments& args) {
  CommandLine line("records FILE", "Prints every record of a record file, one per line.");
  line.addPositional("FILE", "A settings, project or other record file.");
  if (const auto done = line.parse(args, 1)) return *done;
  Result<RecordFileReader> reader = RecordFileReader::open(line.positionals()[0]);
  if (!reader) {
    std::fprintf(stderr, "nimboss: %s\n", reader.message().c_str());
    return 1;
  }
  for (std::int64_t n = 1; n <= reader->recordCount(); ++n) {
    Result<std::string> raw = reader->raw(n);
    if (!raw) {
      std::fprintf(stderr, "nimboss: %s\n", raw.message().c_str());
      return 1;
    }
    if (looksRaw(*raw)) {
      std::printf("%lld: %s\n", static_cast<long long>(n), quotedPrintableText(*raw).c_str());
      continue;
    }
    Result<std::string> text = reader->text(n);
    const auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    // A text with line breaks or other control characters is quoted, so every record stays on
    // one line.
    if (text && std::none_of(text->begin(), text->end(), isControl)) {
      std::printf("%lld: %s\n", static_cast<long long>(n), text->c_str());
    } else if (text) {
      std::printf("%lld: %s\n", static_cast<long long>(n), quotedPrintableText(*text).c_str());
    } else {
      std::printf("%lld: %s\n", static_cast<long long>(n), quotedPrintableText(*raw).c_str());
    }
  }
  return 0;
}
