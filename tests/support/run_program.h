#pragma once

// Runs a program the way a user does, from an argument list (never a shell string), with its
// standard output and error captured in files under a temporary root, and waits for it.

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_root.h"

struct Finished {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The program (args[0]) is searched on PATH when it has no slash.
Finished runProgram(const TempRoot& root, const std::vector<std::string>& args);

bool onPath(std::string_view program);
