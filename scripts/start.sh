#!/usr/bin/env bash
# Installs what is missing, builds the product and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
# The editor window is not built yet: until it is, this starts the command-line tool's help.
exec build/dev/program/nimboss --help
