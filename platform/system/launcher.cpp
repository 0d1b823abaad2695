/*
 * Builds and reads freedesktop launcher files that stand in for shell links. createLauncher maps
 * the link path to a launcher path and builds the text with launcherText. It then writes that text
 * in one replacing step. launcherText chooses how the Exec line starts the target and quotes it
 * through launcherExecArgument. launcherTarget works the other way: it undoes the file-level
 * escapes of the Exec value, splits it with execArguments and skips a leading opener or starter.
 * Both directions share the opener and starter names below, so changing one changes both what is
 * written and what is recognised when read back.
 */
#include "platform/system/launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/system/atomic_file.h"
#include "platform/system/escaping.h"

namespace {

constexpr std::string_view kExtension = ".desktop";
// The desktop's opener of documents: it starts whatever the user chose for the file's type.
constexpr std::string_view kOpener = "xdg-open";
// Starts its argument as it is, once the launcher rules have turned "%%" back into '%'.
constexpr std::string_view kStarter = "env";

// Compares ASCII case only: each byte goes through tolower as an unsigned char, since a negative
// char is outside tolower's range.
bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  const std::string_view tail = text.substr(text.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) !=
        std::tolower(static_cast<unsigned char>(end[i]))) {
      return false;
    }
  }
  return true;
}

std::string unescapedValue(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    switch (next) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 's':
        out += ' ';
        break;
      default:
        out += next;
    }
  }
  return out;
}

// Only a regular file this process may run counts, so a folder with its x bit set is not treated
// as runnable.
bool isRunnableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Example: /home/u/Desktop/Sea.desktop gives Sea, while a name whose only dot leads it, such as
// .hidden, is kept whole.
std::string fileNameWithoutExtension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

// The arguments of an Exec value (already unescaped at the file level): blanks separate them,
// double quotes group them with backslash escapes inside, and "%%" stands for '%'.
std::vector<std::string> execArguments(std::string_view exec) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    // The "%%" check comes before the quote handling, so it also applies inside quotes. Example:
    // env "a b"%%c gives env and a b%c.
    if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
      current += '%';
      inArgument = true;
      ++i;
      continue;
    }
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size()) {
        current += exec[++i];
      } else {
        current += c;
      }
      continue;
    }
    if (c == ' ' || c == '\t') {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
      continue;
    }
    // A quote opens an argument even when nothing follows it, so "" yields one empty argument.
    inArgument = true;
    if (c == '"') {
      quoted = true;
    } else {
      current += c;
    }
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}

}  // namespace

std::string launcherPath(std::string_view linkPath) {
  // Example: Sea.LNK becomes Sea.desktop, and Sea becomes Sea.desktop through the last branch.
  if (endsWithIgnoringCase(linkPath, ".lnk")) {
    return std::string(linkPath.substr(0, linkPath.size() - 4)) + std::string(kExtension);
  }
  if (endsWithIgnoringCase(linkPath, kExtension)) return std::string(linkPath);
  return std::string(linkPath) + std::string(kExtension);
}

std::string launcherExecArgument(std::string_view argument) {
  static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  bool needsQuotes = argument.empty();
  std::string body;
  for (const char c : argument) {
    // Every character that gets a backslash below is also reserved, so escapes only ever appear
    // inside quotes. Example: /opt/My Saver becomes "/opt/My Saver" before the file-level
    // escaping.
    if (kReserved.find(c) != std::string_view::npos) needsQuotes = true;
    if (c == '%') {
      body += "%%";
      continue;
    }
    if (c == '"' || c == '`' || c == '$' || c == '\\') body += '\\';
    body += c;
  }
  const std::string exec = needsQuotes ? "\"" + body + "\"" : body;
  return backslashEscaped(exec);
}

std::string launcherText(std::string_view name, const std::string& target, std::string_view icon,
                         std::string_view categories) {
  std::string exec;
  // There are three cases. A file that is not runnable goes through the opener, and a runnable one
  // holding '%' goes through the starter. Any other runnable file is named directly.
  if (!isRunnableFile(target)) {
    exec = std::string(kOpener) + " ";
  } else if (target.find('%') != std::string::npos) {
    exec = std::string(kStarter) + " ";
  }
  exec += launcherExecArgument(target);
  std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  text += "Name=" + backslashEscaped(name) + "\n";
  text += "Exec=" + exec + "\n";
  if (!icon.empty()) text += "Icon=" + backslashEscaped(icon) + "\n";
  text += "Terminal=false\n";
  text += "Categories=" + backslashEscaped(categories) + "\n";
  return text;
}

Status createLauncher(std::string_view linkPath, const std::string& target, std::string_view icon,
                      std::string_view categories) {
  const std::string path = launcherPath(linkPath);
  const std::string text = launcherText(fileNameWithoutExtension(path), target, icon, categories);
  if (Status written = replaceFileAtomically(path, text, 0755, FileSync::Ordinary); !written) {
    return Failure{"Cannot write the launcher \"" + path + "\": " + written.message()};
  }
  return Status::success();
}

std::string launcherTarget(const std::string& launcherFile) {
  std::ifstream in(launcherFile, std::ios::binary);
  std::string line;
  bool inEntry = false;
  while (std::getline(in, line)) {
    // A group header switches reading on only for [Desktop Entry], so Exec lines in any other
    // group are skipped.
    if (!line.empty() && line.front() == '[') {
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    if (!inEntry || line.rfind("Exec=", 0) != 0) continue;
    const std::vector<std::string> arguments = execArguments(unescapedValue(line.substr(5)));
    // The first Exec line of the entry decides, even when it holds no argument.
    if (arguments.empty()) return {};
    if (arguments.front() == kOpener || arguments.front() == kStarter) {
      return arguments.size() > 1 ? arguments[1] : std::string();
    }
    return arguments.front();
  }
  return {};
}
