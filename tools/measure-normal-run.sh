#!/usr/bin/env bash
# Prints what a normal, idle run costs: CPU use (percent of one core) over a window of
# seconds with the window shown under Xvfb, and peak resident memory under Xvfb and offscreen.
#
#   bash tools/measure-normal-run.sh [build-folder] [seconds]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
launcher=$build/velmora-launcher
[ -x "$launcher" ] || { echo "no launcher at $launcher: build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work XDG_RUNTIME_DIR=$work/runtime QT_XCB_GL_INTEGRATION=none
mkdir -m 700 "$XDG_RUNTIME_DIR"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hwm() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

# Under Xvfb, with a compositor so the translucent window is drawn as on a desktop.
Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
sleep 0.5
DISPLAY=:97 xcompmgr >/dev/null 2>&1 &
DISPLAY=:97 QT_QPA_PLATFORM=xcb "$launcher" >/dev/null 2>&1 &
pid=$!
sleep 2   # start-up and the first paints are not part of the idle figure
hz=$(getconf CLK_TCK)
start=$(ticks $pid)
sleep "$seconds"
end=$(ticks $pid)
cpu=$(awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * t / hz / s}')
echo "xcb: CPU over ${seconds} s: ${cpu}% of one core; peak RSS $(( $(hwm $pid) / 1024 )) MB"
kill $pid; wait $pid 2>/dev/null || true

QT_QPA_PLATFORM=offscreen "$launcher" >/dev/null 2>&1 &
pid=$!
sleep "$seconds"
echo "offscreen: peak RSS after ${seconds} s $(( $(hwm $pid) / 1024 )) MB"
kill $pid; wait $pid 2>/dev/null || true
