#include "platform/system/fixed_names.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

std::vector<std::string> componentsOf(std::string_view relative) {
  std::vector<std::string> components;
  std::string current;
  for (const char c : relative) {
    if (c == '/' || c == '\\') {
      if (!current.empty()) components.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) components.push_back(std::move(current));
  return components;
}

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

bool entryExists(const std::string& path) {
  std::error_code ignored;
  // symlink_status: a link counts as an entry even when its target is missing, as it would in
  // a directory listing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// The name of the entry in `folder` that equals `name` ignoring case, or "" when none does.
std::string caseInsensitiveMatch(const std::string& folder, const std::string& name) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
  if (error) return {};
  std::string best;
  for (const std::filesystem::directory_iterator end; entries != end; entries.increment(error)) {
    if (error) break;
    std::string candidate = entries->path().filename().string();
    if (!equalIgnoringAsciiCase(candidate, name)) continue;
    // Listing order is arbitrary; the smallest name makes the choice repeatable.
    if (best.empty() || candidate < best) best = std::move(candidate);
  }
  return best;
}

}  // namespace

std::string resolveFixedName(const std::string& folder, std::string_view relative) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  const std::vector<std::string> components = componentsOf(relative);
  bool searching = true;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    std::string chosen = component;
    if (searching && !entryExists(path + component)) {
      std::string match = caseInsensitiveMatch(path, component);
      if (match.empty()) {
        searching = false;  // nothing below a missing folder can exist either
      } else {
        chosen = std::move(match);
      }
    }
    path += chosen;
    if (i + 1 < components.size()) path += '/';
  }
  const bool trailingSeparator =
      !relative.empty() && (relative.back() == '/' || relative.back() == '\\');
  if (trailingSeparator && !components.empty()) path += '/';
  return path;
}

bool fileExistsIgnoringCase(const std::string& folder, std::string_view relative) {
  return entryExists(resolveFixedName(folder, relative));
}
