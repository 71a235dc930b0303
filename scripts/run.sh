#!/usr/bin/env bash
# Builds Varlen and starts it. Without a real camera SDK the program talks to
# the simulated camera; choose its bodies with VARLEN_CAMERAS (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target varlen
exec build/bin/varlen "$@"
