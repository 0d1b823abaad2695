#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests and benchmarks) and starts the
# editor from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target programs
# The build's program folder works as an installed one: the editor keeps its files beside itself.
exec build/dev/program/NimboSS "$@"
