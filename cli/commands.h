#pragma once

// The commands of the nimboss tool. Each takes the arguments after its own name, writes its
// answer to standard output and its complaints to standard error, and returns the exit code.

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int runRecordsCommand(const Arguments& args);
int runHeaderCommand(const Arguments& args);
int runTransitionCommand(const Arguments& args);
int runBuildCommand(const Arguments& args);
int runInspectCommand(const Arguments& args);
int runTextEffectCommand(const Arguments& args);
int runSongCommand(const Arguments& args);
int runSkinCommand(const Arguments& args);
