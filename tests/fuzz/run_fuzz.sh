#!/usr/bin/env bash
# Runs a libFuzzer target for CTest.
#   run_fuzz.sh files TARGET DIR            each file of DIR once
#   run_fuzz.sh fuzz TARGET WORKDIR DIR...  a short bounded fuzzing run, new
#                                           inputs kept in WORKDIR, seeded from the DIRs
# Folders that do not exist (the shared corpus beside the checkout) are skipped.
set -euo pipefail

mode=$1 target=$2
shift 2
case "$mode" in
files)
  dir=$1
  if [ ! -d "$dir" ]; then
    echo "corpus absent, skipped: $dir"
    exit 0
  fi
  files=()
  while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$dir" -maxdepth 1 -type f -print0 | sort -z)
  if [ ${#files[@]} -eq 0 ]; then
    echo "corpus empty, skipped: $dir"
    exit 0
  fi
  exec "$target" -timeout=10 -rss_limit_mb=2048 "${files[@]}"
  ;;
fuzz)
  work=$1
  shift
  rm -rf "$work"
  mkdir -p "$work"
  seeds=()
  for dir in "$@"; do
    if [ -d "$dir" ]; then seeds+=("$dir"); else echo "corpus absent, skipped: $dir"; fi
  done
  exec "$target" -max_total_time=20 -runs=2000000 -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 "$work" "${seeds[@]}"
  ;;
*)
  echo "usage: $0 files|fuzz TARGET ..." >&2
  exit 2
  ;;
esac
