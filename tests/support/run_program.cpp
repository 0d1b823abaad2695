/*
 * Starts a program with posix_spawnp, sends its output and error into files under the test root,
 * waits for it and reads the files back. onPath does the same PATH search by hand to find the
 * tools a test needs.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

Finished runProgram(const TempRoot& root, const std::vector<std::string>& args) {
  // The names are fixed, so each run truncates and overwrites the previous run's capture in the
  // same root.
  const std::string outPath = root.file("stdout.txt");
  const std::string errPath = root.file("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  Finished finished;
  pid_t child = 0;
  // Passing environ gives the child this process's current variables, including any set with
  // setenv just before the call.
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << args[0];
    return finished;
  }
  int status = 0;
  // exitCode stays -1 when the child ended by a signal or when waitpid failed.
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    finished.exitCode = WEXITSTATUS(status);
  }
  finished.out = readFile(outPath);
  finished.err = readFile(errPath);
  return finished;
}

bool onPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    // Empty entries, as in "/usr/bin::/bin", are skipped rather than read as the current folder,
    // and a match must be executable by this process.
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}
