#pragma once

// Starting another program: from an argument list (never a shell string), in a session of its
// own so that it outlives the program that started it, without waiting for it. Used where the
// product hands over to a helper that must go on after it ends.

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/system/result.h"

// Starts args[0] (a path, or a name searched on PATH) with `args`. Returns its process id.
Result<pid_t> startDetached(const std::vector<std::string>& args);
