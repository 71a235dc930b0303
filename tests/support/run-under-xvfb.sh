#!/usr/bin/env bash
# Runs one GUI test binary on an X server of its own. Xvfb picks a free
# display itself (-displayfd), so test binaries started side by side never
# race for the same display number the way xvfb-run -a can.
set -u

fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null' EXIT
mkfifo "$fifo_dir/display"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo_dir/display" >"$fifo_dir/log" 2>&1 &
xvfb_pid=$!

if ! read -r -t 30 display <"$fifo_dir/display"; then
  echo "Xvfb did not start:" >&2
  cat "$fifo_dir/log" >&2
  exit 1
fi

DISPLAY=":$display" "$@"
