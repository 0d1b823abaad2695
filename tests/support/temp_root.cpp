/*
 * Makes a temporary folder for each test, points $NIMBOSS_ROOT at it for the object's lifetime,
 * and offers small helpers that write files (creating their folders) and read whole files.
 */
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

TempRoot::TempRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "nimboss-test.XXXXXX").string();
  // mkdtemp fills in the X's in place; when it fails, a non-fatal failure is recorded and path_
  // still names the pattern.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
  path_ = pattern + "/";
  // The previous value is saved so that nested roots restore one another in turn; the variable is
  // process-wide, so only the newest root is in effect.
  if (const char* previous = std::getenv("NIMBOSS_ROOT")) {
    hadPreviousRoot_ = true;
    previousRoot_ = previous;
  }
  setenv("NIMBOSS_ROOT", path_.c_str(), 1);
}

TempRoot::~TempRoot() {
  std::error_code ignored;
  // Errors are ignored here so that the destructor never throws.
  std::filesystem::remove_all(path_, ignored);
  if (hadPreviousRoot_) {
    setenv("NIMBOSS_ROOT", previousRoot_.c_str(), 1);
  } else {
    unsetenv("NIMBOSS_ROOT");
  }
}

std::string TempRoot::file(std::string_view relative) const {
  return path_ + std::string(relative);
}

void writeFile(const std::string& path, std::string_view bytes) {
  // Parent folders are made first, so a fixture can name a deep path directly.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file gives an empty string rather than a failure.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool fileExists(const std::string& path) {
  return std::filesystem::exists(path);
}
