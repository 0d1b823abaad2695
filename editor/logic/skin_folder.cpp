/*
 * Lists the skin folder, keeps names whose last three characters are "SKN" in any case, drops the
 * last four characters, and sorts the result without regard to case.
 */
#include "editor/logic/skin_folder.h"

#include <algorithm>
#include <filesystem>

namespace {

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::vector<std::string> skinMenuNames(const std::string& skinFolder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(skinFolder, error);
  // A folder that cannot be opened gives an empty list.
  if (error) return names;
  for (const std::filesystem::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    // For example, "Blue.skn" becomes "Blue".
    if (name.size() < 4 || upper(name.substr(name.size() - 3)) != "SKN") continue;
    names.push_back(name.substr(0, name.size() - 4));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = upper(a);
    const std::string ub = upper(b);
    // Names equal apart from case are ordered by their exact bytes, so "Blue" comes before "blue".
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}
