#!/usr/bin/env bash
# Compares the length of a whole review run with what its parts predict:
# start-up + the 900 ms wait + 24 capture ticks. A tick outlasts the 120 ms interval (its PNG
# save alone takes longer), so the ticks run back to back and the save sets the run's length.
#
#   bash tools/measure-review-run.sh [build-folder] [runs]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
launcher=$build/velmora-launcher
bench=$build/tools/bench-capture/bench-capture
[ -x "$launcher" ] && [ -x "$bench" ] || { echo "build first: $launcher, $bench" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$work"

seconds() { local s; s=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; awk -v a="$s" -v b="$(date +%s.%N)" 'BEGIN {print b - a}'; }
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

bench_out=$("$bench" 20 2>/dev/null)
tick=$(awk '/whole tick/ {print $3 / 1000}' <<<"$bench_out")
save=$(awk '/PNG save/ {print $3 / 1000}' <<<"$bench_out")

# Start-up is a snapshot run less the one PNG save it ends with.
startup=$(for _ in $(seq "$runs"); do rm -f VELMORA_demo_ver_*.png; seconds "$launcher" --snapshot; done | median)
startup=$(awk -v a="$startup" -v s="$save" 'BEGIN {print a - s}')
review=$(for _ in $(seq "$runs"); do MORVIK_REVIEW_OUTPUT=$work/out seconds "$launcher" --morvik-review; done | median)

awk -v st="$startup" -v t="$tick" -v s="$save" -v r="$review" 'BEGIN {
    predicted = st + 0.9 + 24 * t
    # The first tick also saves snapshot.png: one PNG save more than the 24 ticks.
    withSnapshot = predicted + s
    printf "start-up %.3f s, capture tick %.3f s, PNG save %.3f s\n", st, t, s
    printf "predicted: start-up + 0.9 s + 24 ticks %.2f s; with the snapshot save %.2f s\n", predicted, withSnapshot
    printf "whole review run %.2f s (median): ratio %.3f, with the snapshot save %.3f\n", r, r / predicted, r / withSnapshot
}'
