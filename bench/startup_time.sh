#!/bin/sh
# Start-up time of the editor: from the start of its process to the first paint of its window,
# dressed in its skin. Runs the editor RUNS times (default 10) from a program folder and prints
# each time and the median, in milliseconds.
#
#   bench/startup_time.sh [BUILD_DIR] [RUNS]
#
# Without a display it runs under the offscreen platform (set QT_QPA_PLATFORM=xcb under
# xvfb-run to include a real window system). The settings and every other location go to a
# temporary $NIMBOSS_ROOT; the editor ends right after its first paint and saves nothing.
set -eu
build=${1:-build/dev}
runs=${2:-10}
program="$build/program/NimboSS"
[ -x "$program" ] || { echo "no editor at $program; build it first" >&2; exit 2; }
[ -f "$build/program/Skin/sapphire.skn" ] || { echo "no skins in $build/program/Skin" >&2; exit 2; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export NIMBOSS_ROOT="$root"
export XDG_RUNTIME_DIR="$root/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export NIMBOSS_REPORT_FIRST_PAINT=1
times=""
i=0
while [ "$i" -lt "$runs" ]; do
  start=$(date +%s%N)
  painted=$("$program" 2>/dev/null | sed -n 's/^first paint //p')
  [ -n "$painted" ] || { echo "the editor reported no paint" >&2; exit 1; }
  ms=$(( (painted - start) / 1000000 ))
  echo "run $((i + 1)): ${ms} ms"
  times="$times $ms"
  i=$((i + 1))
done
median=$(printf '%s\n' $times | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "median: ${median} ms (goal: under 400 ms)"
