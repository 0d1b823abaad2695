/*
 * Decides whether a missing tool skips a test or fails it, and records that failure as non-fatal
 * so the caller's skip still runs.
 */
#include "tests/support/required_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/run_program.h"

bool missingToolsFail() {
  const char* ci = std::getenv("NIMBOSS_CI");
  // Only the exact values count: NIMBOSS_CI must be "1" and CI must be "true", so values such as
  // "yes" or "TRUE" leave missing tools as skips.
  if (ci != nullptr && std::string(ci) == "1") return true;
  const char* generic = std::getenv("CI");
  return generic != nullptr && std::string(generic) == "true";
}

bool toolPresent(bool present, std::string_view what, std::string_view package) {
  if (!present && missingToolsFail()) {
    ADD_FAILURE() << what << " is missing (package " << package
                  << "; scripts/install-deps.sh installs it): in CI a missing tool fails";
  }
  return present;
}

bool toolOnPath(std::string_view program, std::string_view package) {
  return toolPresent(onPath(program), std::string(program) + " on PATH", package);
}
