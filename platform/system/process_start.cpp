#include "platform/system/process_start.h"

#include <spawn.h>

#include <cstring>

extern char** environ;

Result<pid_t> startDetached(const std::vector<std::string>& args) {
  if (args.empty()) return Failure{"Nothing to start"};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own: the child is not ended with the starter's terminal or group.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return Failure{"Cannot start \"" + args[0] + "\": " + std::strerror(error)};
  return child;
}
