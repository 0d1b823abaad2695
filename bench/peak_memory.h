#pragma once

// Peak memory of a fresh process. A peak-memory helper program does its work and prints
// "VmHWM <KiB>" (its own peak resident set, from peakKibibytes()) on its standard output; the
// benchmark runs it with runToFile() or childPeakMebibytes() and reads that line back.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The peak resident set of this process in KiB (VmHWM of /proc/self/status), or -1 when it
// cannot be read.
inline long peakKibibytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Runs `args` (args[0] is a path, or a name searched on PATH) with its standard output in
// `stdoutPath`; true when it exits 0.
inline bool runToFile(std::vector<std::string> args, const std::string& stdoutPath) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the peak-memory helper `args` and returns the peak it reports, in MiB, or -1 when it
// failed. `report` is a scratch file for its output, removed afterwards.
inline double childPeakMebibytes(std::vector<std::string> args, const std::string& report) {
  const bool finished = runToFile(std::move(args), report);
  std::ifstream in(report);
  std::string label;
  long kibibytes = -1;
  in >> label >> kibibytes;
  in.close();
  std::filesystem::remove(report);
  return finished && label == "VmHWM" ? static_cast<double>(kibibytes) / 1024.0 : -1;
}
