#pragma once

// TempRoot: a fresh temporary folder that stands in for the whole file system of the
// product during one test. It sets $NIMBOSS_ROOT to itself for its lifetime (restoring the
// previous value afterwards) and removes everything below it when it goes away.

#include <cstdint>
#include <string>
#include <string_view>

class TempRoot {
 public:
  TempRoot();
  ~TempRoot();
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  // The folder, with a trailing separator.
  const std::string& path() const { return path_; }
  // path() + relative.
  std::string file(std::string_view relative) const;

 private:
  std::string path_;
  std::string previousRoot_;
  bool hadPreviousRoot_ = false;
};

// Small file helpers for fixtures made in the test.
void writeFile(const std::string& path, std::string_view bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
