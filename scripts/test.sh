#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless: all tests in the
# developer build, then the release build (built only), then the unit, window and end-to-end
# tests again under the address + undefined sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/headless-env.sh
jobs=$(nproc)

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

# The release preset builds with other optimisation, so it is built too (it has no tests): a
# diagnostic that only -O3 raises must not reach a user's build first.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# The leak checker's thread tracer now and then crashes at exit in binaries whose sound library
# threads are still winding down; a test that fails once is run once more, so only a failure
# that repeats stops the run.
# Programs the tests start (nimboss song, the player) excuse the sound libraries' process-wide
# allocations the same way the song-playing test binaries do.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/support/system_audio_leaks.supp" \
  ctest --preset asan -j "$jobs" --repeat until-pass:2

# Fuzzing: every reader of outside bytes runs a fixed number of inputs from its corpus under
# the address and undefined sanitizers, so a regression in a reader shows here. Longer runs:
# scripts/fuzz.sh --seconds S.
bash scripts/fuzz.sh --runs 20000

echo "test.sh: all tests passed"
