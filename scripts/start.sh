#!/usr/bin/env bash
# Installs what is missing, builds the product and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
# The build's program folder works as an installed one: the editor keeps its files beside itself.
exec build/dev/program/NimboSS "$@"
