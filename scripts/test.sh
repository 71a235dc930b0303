#!/usr/bin/env bash
# Builds Varlen and runs every test: the ordinary build (g++) with all unit
# and GUI tests, then the sanitizer build (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) with the fuzz targets and the tests marked for
# it, then the ThreadSanitizer build (clang) with the threaded unit tests
# marked for it (suppressions, if ever needed: tests/tsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
# A test that hangs fails after this many seconds instead of holding the run.
timeout=600

cmake -S . -B build -G Ninja
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout "$timeout"

cmake -S . -B build-sanitize -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVARLEN_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize -j "$jobs" --output-on-failure --timeout "$timeout"

cmake -S . -B build-tsan -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVARLEN_TSAN=ON
cmake --build build-tsan -j "$jobs"
ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout "$timeout"
