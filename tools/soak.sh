#!/usr/bin/env bash
# Soak benchmark of the launcher, headless. Prints figures; it is not a test and passes no
# judgement beyond comparing them with the aims below.
#
#   bash tools/soak.sh [SECONDS] [LAUNCHER]
#
# 1. A normal run for SECONDS (default 600), its resident memory (VmRSS) read every 10 s. The
#    first minute is start-up and warm-up (QtWebKit's caches, the glyph cache, the artwork's
#    scaled copies); the aim is that the memory grows by no more than 2 MB after it.
# 2. A review run while every core is kept busy by another process: it must still end with exit
#    code 0, 24 frames and an animated background.
#
# LAUNCHER defaults to build/velmora-launcher of this checkout.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
duration=${1:-600}
launcher=${2:-$root/build/velmora-launcher}
interval=10
warmup=60
growth_aim_kb=2048

if ! [[ $duration =~ ^[0-9]+$ ]] || [ "$duration" -lt "$interval" ]; then
    echo "usage: bash tools/soak.sh [SECONDS >= $interval] [LAUNCHER]" >&2
    exit 2
fi
if [ ! -x "$launcher" ]; then
    echo "no launcher at $launcher; build it first (bash tools/build.sh test) or name it" >&2
    exit 2
fi
# The runs start in a scratch folder of their own.
launcher=$(realpath "$launcher")

work=$(mktemp -d)
launcher_pid=
busy_pids=()
cleanup() {
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Headless, with a private HOME (QtWebKit writes a cache there) and runtime folder.
mkdir -p "$work/home" "$work/runtime" "$work/cwd"
chmod 700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset MORVIK_REVIEW_OUTPUT

rss_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null
}

echo "== Normal run, ${duration} s, resident memory every ${interval} s"
(cd "$work/cwd" && exec "$launcher") >/dev/null 2>&1 &
launcher_pid=$!
start=$(date +%s)
baseline=
baseline_at=
peak_after_warmup=0
last=
for ((t = interval; t <= duration; t += interval)); do
    # Sleep to the next multiple of the interval, whatever the reads cost.
    pause=$((start + t - $(date +%s)))
    [ "$pause" -gt 0 ] && sleep "$pause"
    if ! kill -0 "$launcher_pid" 2>/dev/null; then
        wait "$launcher_pid" && code=0 || code=$?
        echo "the launcher ended by itself after ${t} s with exit code $code" >&2
        launcher_pid=
        exit 1
    fi
    rss=$(rss_kb "$launcher_pid")
    printf '%5d s  %8d kB\n' "$t" "$rss"
    last=$rss
    # The baseline is the sample at the end of the first minute, or the first one for a run
    # shorter than that.
    if [ -z "$baseline" ] && { [ "$t" -ge "$warmup" ] || [ "$duration" -lt "$warmup" ]; }; then
        baseline=$rss
        baseline_at=$t
    fi
    if [ -n "$baseline" ] && [ "$rss" -gt "$peak_after_warmup" ]; then
        peak_after_warmup=$rss
    fi
done
kill "$launcher_pid"
wait "$launcher_pid" 2>/dev/null || true
launcher_pid=

growth=$((last - baseline))
peak_growth=$((peak_after_warmup - baseline))
echo "baseline at ${baseline_at} s: ${baseline} kB; at the end: ${last} kB"
echo "growth after the first minute: ${growth} kB at the end, ${peak_growth} kB at the peak" \
     "(aim: at most ${growth_aim_kb} kB)"
if [ "$peak_growth" -le "$growth_aim_kb" ]; then
    echo "memory: within the aim"
else
    echo "memory: ABOVE the aim"
fi

cores=$(nproc)
echo
echo "== Review run with all ${cores} cores kept busy by another process"
for ((i = 0; i < cores; ++i)); do
    sha256sum /dev/zero >/dev/null 2>&1 &
    busy_pids+=($!)
done
sleep 1
output=$work/review
review_start=$(date +%s%N)
code=0
(cd "$work/cwd" && MORVIK_REVIEW_OUTPUT=$output exec timeout 300 "$launcher" --morvik-review) \
    >/dev/null 2>&1 || code=$?
review_ms=$((($(date +%s%N) - review_start) / 1000000))
for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
wait "${busy_pids[@]}" 2>/dev/null || true
busy_pids=()

frames=$(find "$output" -maxdepth 1 -name 'frame-*.png' 2>/dev/null | wc -l)
report=$output/runtime.json
reported_frames=$(sed -n 's/^ *"frames": *\([0-9]*\).*/\1/p' "$report" 2>/dev/null || true)
animated=$(sed -n 's/^ *"background_animated": *\([a-z]*\).*/\1/p' "$report" 2>/dev/null || true)
unique=$(sed -n 's/^ *"background_unique_frames": *\([0-9]*\).*/\1/p' "$report" 2>/dev/null || true)
echo "exit code ${code} after ${review_ms} ms; ${frames} frame files;" \
     "report: frames ${reported_frames:-none}, background_animated ${animated:-none}," \
     "background_unique_frames ${unique:-none}"
if [ "$code" -eq 0 ] && [ "$frames" -eq 24 ] && [ "${reported_frames:-}" = 24 ] \
    && [ "${animated:-}" = true ]; then
    echo "review under load: as it should be"
else
    echo "review under load: NOT as it should be"
fi
