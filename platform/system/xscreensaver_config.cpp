/*
 * Edits the text of an xscreensaver settings file line by line. Each change splits the text into
 * lines and finds the "programs" resource with its continued lines. It rebuilds that block from a
 * list of entries, sets the one-line "mode" and "selected" resources, and joins the lines back.
 * Entries are matched by their command part alone, as programCommandOf extracts it, so the label,
 * visual and disabled mark do not matter for matching. programs() and setting() re-read the
 * current text on each call; nothing is cached between calls.
 */
#include "platform/system/xscreensaver_config.h"

#include <charconv>

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && isBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// A physical line continues on the next when it ends in an odd number of backslashes.
bool continues(const std::string& line) {
  std::size_t backslashes = 0;
  // Counted from the end: a line ending in one backslash continues, one ending in two holds an
  // escaped backslash and does not.
  for (auto it = line.rbegin(); it != line.rend() && *it == '\\'; ++it) ++backslashes;
  return backslashes % 2 == 1;
}

// Whether `line` sets resource `name` ("name:" at the start, or "*name:" as in the defaults).
bool sets(const std::string& line, const std::string& name) {
  // Leading blanks and one '*' are skipped, the name must follow exactly, and only blanks may come
  // before the colon, so "modes:" does not set "mode".
  std::size_t at = 0;
  while (at < line.size() && isBlank(line[at])) ++at;
  if (at < line.size() && line[at] == '*') ++at;
  if (line.compare(at, name.size(), name) != 0) return false;
  at += name.size();
  while (at < line.size() && isBlank(line[at])) ++at;
  return at < line.size() && line[at] == ':';
}

std::string valueAfterColon(const std::string& line) {
  // Callers pass only lines that sets() accepted, so a colon is present.
  return line.substr(line.find(':') + 1);
}

bool matchesCommand(const std::string& entry, const std::string& command) {
  const std::string own = programCommandOf(entry);
  // The command must match as whole words: "xflame" matches "xflame -root" but not "xflamex".
  if (own.compare(0, command.size(), command) != 0) return false;
  return own.size() == command.size() || isBlank(own[command.size()]);
}

}  // namespace

// Example: - GL: "Flame" xflame -root loses the dash, then "GL:", then the quoted label, leaving
// "xflame -root"; a label with no closing quote leaves "".
std::string programCommandOf(const std::string& entry) {
  std::string rest = trimmed(entry);
  if (!rest.empty() && rest.front() == '-') rest = trimmed(rest.substr(1));
  // A visual is the first word when it ends in a colon ("GL:", "default-n:").
  std::size_t word = 0;
  while (word < rest.size() && !isBlank(rest[word]) && rest[word] != '"') ++word;
  // The word stops at a blank or a quote, so a label written straight after the dash gives an
  // empty word and is handled next.
  if (word > 0 && rest[word - 1] == ':') rest = trimmed(rest.substr(word));
  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    rest = close == std::string::npos ? std::string() : trimmed(rest.substr(close + 1));
  }
  return rest;
}

XScreensaverConfig::XScreensaverConfig(std::string text) : text_(std::move(text)) {}

std::vector<std::string> XScreensaverConfig::lines() const {
  std::vector<std::string> result;
  std::string current;
  // Splits on '\n' only: "a\n\nb" gives "a", "", "b", and a final newline adds no empty last line.
  for (const char c : text_) {
    if (c == '\n') {
      result.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) result.push_back(std::move(current));
  return result;
}

void XScreensaverConfig::setLines(const std::vector<std::string>& lines) {
  text_.clear();
  // Every line, the last included, gets a newline, so a text without a final newline gains one.
  for (const std::string& line : lines) text_ += line + "\n";
}

std::optional<XScreensaverConfig::ProgramsBlock> XScreensaverConfig::findPrograms(
    const std::vector<std::string>& lines) const {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!sets(lines[i], "programs")) continue;
    ProgramsBlock block;
    block.first = i;
    std::string value;
    std::size_t j = i;
    // Joins the value across continuation lines, dropping each continuing backslash; a
    // continuation on the text's last line ends the block there.
    for (;; ++j) {
      std::string part = j == i ? valueAfterColon(lines[j]) : lines[j];
      const bool more = continues(part);
      if (more) part.pop_back();
      value += part;
      if (!more || j + 1 == lines.size()) break;
    }
    block.end = j + 1;
    // Entries are separated by the two characters \n; other escapes stay as they are.
    std::string entry;
    // A doubled backslash is copied as both characters, and its second backslash never starts
    // another escape; entries that are blank after trimming are dropped.
    for (std::size_t k = 0; k < value.size(); ++k) {
      if (value[k] == '\\' && k + 1 < value.size()) {
        if (value[k + 1] == 'n') {
          if (!trimmed(entry).empty()) block.entries.push_back(trimmed(entry));
          entry.clear();
        } else {
          entry += value.substr(k, 2);
        }
        ++k;
        continue;
      }
      entry += value[k];
    }
    if (!trimmed(entry).empty()) block.entries.push_back(trimmed(entry));
    // Only the first line that sets "programs" is used.
    return block;
  }
  return std::nullopt;
}

std::vector<std::string> XScreensaverConfig::blockLines(const std::vector<std::string>& entries) {
  // Every entry line ends in the \n separator plus a continuing backslash, so the value runs on
  // through the last entry.
  std::vector<std::string> result = {"programs:\t\\"};
  for (const std::string& entry : entries) result.push_back("\t\t" + entry + "\t\\n\\");
  // The empty line ends the continued value.
  result.emplace_back();
  return result;
}

void XScreensaverConfig::setSetting(std::vector<std::string>& lines, const std::string& name,
                                    const std::string& value, std::size_t insertAt) {
  const std::string line = name + ":\t\t" + value;
  for (std::string& existing : lines) {
    // Lines holding a '*', such as "*mode:" defaults, are never overwritten; only the first plain
    // setting is replaced, and without one the new line goes in at insertAt.
    if (sets(existing, name) && existing.find('*') == std::string::npos) {
      existing = line;
      return;
    }
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
}

std::vector<std::string> XScreensaverConfig::programs() const {
  const std::optional<ProgramsBlock> block = findPrograms(lines());
  return block ? block->entries : std::vector<std::string>();
}

std::optional<std::string> XScreensaverConfig::setting(const std::string& name) const {
  for (const std::string& line : lines()) {
    if (sets(line, name)) return trimmed(valueAfterColon(line));
  }
  return std::nullopt;
}

Status XScreensaverConfig::selectProgram(const std::string& label, const std::string& command) {
  for (const char c : label + command) {
    if (c == '\n' || c == '\r') return Failure{"A screen saver entry cannot hold a line break"};
  }
  // Backslashes are escapes in the file; a quote would end the label early.
  std::string cleanLabel;
  for (const char c : label) {
    if (c != '"' && c != '\\') cleanLabel += c;
  }
  std::string escapedCommand;
  for (const char c : command) {
    // Backslashes are doubled so the file reads them back as the same characters; matching below
    // uses this escaped form, as entries are kept as written.
    escapedCommand += c;
    if (c == '\\') escapedCommand += '\\';
  }
  const std::string entry = "\"" + cleanLabel + "\"\t" + escapedCommand;

  std::vector<std::string> all = lines();
  std::optional<ProgramsBlock> block = findPrograms(all);
  if (!block) {
    // Without a list, an empty block at the end of the text is used, so the new list is appended
    // there.
    block = ProgramsBlock{all.size(), all.size(), {}};
  }
  std::size_t index = block->entries.size();
  for (std::size_t k = 0; k < block->entries.size(); ++k) {
    if (matchesCommand(block->entries[k], escapedCommand)) {
      index = k;
      break;
    }
  }
  // index becomes the entry's position, for example 3 when appended after three entries, and
  // "selected" is set to it.
  if (index == block->entries.size()) {
    block->entries.push_back(entry);
  } else {
    block->entries[index] = entry;
  }
  const std::vector<std::string> replacement = blockLines(block->entries);
  all.erase(all.begin() + static_cast<std::ptrdiff_t>(block->first),
            all.begin() + static_cast<std::ptrdiff_t>(block->end));
  all.insert(all.begin() + static_cast<std::ptrdiff_t>(block->first), replacement.begin(),
             replacement.end());
  // When absent, both settings are inserted at block->first, above the programs line, so
  // "selected" ends up above "mode".
  setSetting(all, "mode", "one", block->first);
  setSetting(all, "selected", std::to_string(index), block->first);
  setLines(all);
  return {};
}

bool XScreensaverConfig::removeProgram(const std::string& command) {
  std::string escapedCommand;
  for (const char c : command) {
    escapedCommand += c;
    if (c == '\\') escapedCommand += '\\';
  }
  std::vector<std::string> all = lines();
  std::optional<ProgramsBlock> block = findPrograms(all);
  if (!block) return false;

  // A missing or non-numeric "selected" leaves -1, so no entry counts as selected and nothing
  // shifts.
  long selected = -1;
  if (const std::optional<std::string> value = setting("selected")) {
    const std::string digits = trimmed(*value);
    long parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error == std::errc() && end == digits.data() + digits.size()) selected = parsed;
  }
  std::vector<std::string> kept;
  bool removedSelected = false;
  long shift = 0;
  // Every matching entry goes, not only the first; shift counts the removed entries before the
  // selected one, so with selected 3 and entry 1 removed "selected" becomes 2.
  for (std::size_t k = 0; k < block->entries.size(); ++k) {
    if (!matchesCommand(block->entries[k], escapedCommand)) {
      kept.push_back(block->entries[k]);
      continue;
    }
    const long position = static_cast<long>(k);
    if (position == selected) removedSelected = true;
    if (position < selected) ++shift;
  }
  // With no match, the text is left untouched.
  if (kept.size() == block->entries.size()) return false;

  const std::vector<std::string> replacement = blockLines(kept);
  all.erase(all.begin() + static_cast<std::ptrdiff_t>(block->first),
            all.begin() + static_cast<std::ptrdiff_t>(block->end));
  all.insert(all.begin() + static_cast<std::ptrdiff_t>(block->first), replacement.begin(),
             replacement.end());
  if (removedSelected) {
    // The mode is read from the unchanged text, and it is switched only when it was "one".
    if (setting("mode") == "one") setSetting(all, "mode", "blank", block->first);
  } else if (shift > 0) {
    setSetting(all, "selected", std::to_string(selected - shift), block->first);
  }
  setLines(all);
  return true;
}
