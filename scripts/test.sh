#!/usr/bin/env bash
# Installs what is missing, checks the C++ formatting, builds everything and runs every test
# headless: all tests in the developer build, then the release build (built only), then the
# unit, window and end-to-end tests again under the address + undefined sanitizers, then every
# fuzz target briefly. A test that would skip for a missing tool fails here.
# Each stage's duration is printed as it ends, and all of them together at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
stage_started=$SECONDS
stage_times=()
# Ends the stage named $1: prints how long it took and keeps the line for the summary.
stage_done() {
  local line
  line=$(printf '%-34s %5d s' "$1" $((SECONDS - stage_started)))
  echo "test.sh: stage $line"
  stage_times+=("$line")
  stage_started=$SECONDS
}

bash scripts/install-deps.sh
source scripts/headless-env.sh
# Every tool a test needs is installed now: a test that would skip for a missing one fails,
# naming it (tests/support/required_tool.h).
export NIMBOSS_CI=1
jobs=$(nproc)
stage_done "install"

# Every tracked C++ file is formatted as .clang-format says (clang-format -i FILE fixes one).
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
stage_done "format check"

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
stage_done "dev build"
ctest --preset dev -j "$jobs"
stage_done "dev tests"

# The release preset builds the shipped programs with other optimisation (no tests, no
# benchmarks): a diagnostic that only -O3 raises must not reach a user's build first.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
stage_done "release build"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
stage_done "asan build"
# Test binaries pass these settings on to the programs they start (nimboss song, the player);
# they are set here too for everything else ctest runs. One suppression list serves all
# (tests/support/system_audio_leaks.supp; tests/support/music_test_environment.cpp says why
# thread-local blocks of run-time loaded libraries stay untracked).
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/support/system_audio_leaks.supp" \
  ctest --preset asan -j "$jobs"
stage_done "asan tests"

# Fuzzing: every reader of outside bytes runs a fixed number of inputs from its corpus under
# the address and undefined sanitizers, so a regression in a reader shows here. Longer runs:
# scripts/fuzz.sh --seconds S.
bash scripts/fuzz.sh --runs 20000
stage_done "fuzz build and runs"

echo "test.sh: all tests passed"
printf 'test.sh: %s\n' "${stage_times[@]}"
printf 'test.sh: %-34s %5d s\n' "total" $((SECONDS - started))
