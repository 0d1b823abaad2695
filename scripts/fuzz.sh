#!/usr/bin/env bash
# Builds the libFuzzer targets of every reader of outside bytes (the fuzz preset), makes their
# seed corpus, and runs the targets one after another:
#   scripts/fuzz.sh [--runs N] [--seconds S] [TARGET...]
# --runs N runs N inputs per target, from a fixed random seed (what the test script does);
# --seconds S runs each target for S seconds (default 60); given both, each target stops at
# whichever comes first. Inputs that reach new code are kept
# in build/fuzz/corpus/TARGET/; a crash or broken property is saved in build/fuzz/findings/
# and ends the script with status 1. Each target's runs and executions per second are printed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=""
seconds=""
targets=()
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
out=build/fuzz/fuzz
if ((${#targets[@]} == 0)); then mapfile -t targets < "$out/targets.txt"; fi

# The seeds are made afresh by the product's own writers; the corpus grows run by run.
rm -rf build/fuzz/seeds
"$out/make_seeds" build/fuzz/seeds
mkdir -p build/fuzz/findings

for target in "${targets[@]}"; do
  [[ -n "$target" ]] || continue
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus" build/fuzz/seeds/"$target"
  limit=()
  [[ -n "$runs" ]] && limit+=(-runs="$runs")
  [[ -n "$runs" && -z "$seconds" ]] && limit+=(-seed=1)
  [[ -n "$seconds" || -z "$runs" ]] && limit+=(-max_total_time="${seconds:-60}")
  log=build/fuzz/findings/$target.log
  if ! "$out/$target" "${limit[@]}" -print_final_stats=1 \
      -artifact_prefix=build/fuzz/findings/"$target"- \
      "$corpus" build/fuzz/seeds/"$target" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz.sh: $target found a problem; the input is in build/fuzz/findings/" >&2
    exit 1
  fi
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "fuzz.sh: $target: $executed runs, $speed exec/s, nothing found"
done
