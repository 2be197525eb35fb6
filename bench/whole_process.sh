#!/usr/bin/env bash
# The whole-process figures of bench/README.md: the demo's wall time and peak memory, capsort
# play's start-up to its first presented frame against an empty SDL2 window of the same size,
# and the CPU a still screen costs. Run from anywhere after `make build` and
# `cmake --preset bench && cmake --build --preset bench` (which builds the empty window):
#
#   bench/whole_process.sh [RUNS]      (default 5 runs of each start-up; medians are printed)
#
# The window figures run under their own Xvfb (xvfb-run), so no desktop is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
export CAPSORT=${CAPSORT:-build/release/capsort}
export EMPTY=${EMPTY:-build/bench/bench/empty_window}
export STILL_SECONDS=${STILL_SECONDS:-30}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$RUNS"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
# "seconds KiB" of one run, from GNU time.
measure() { /usr/bin/time -f "%e %M" -o "$scratch/time" "$@" >/dev/null 2>&1; cat "$scratch/time"; }
report() {  # NAME FILE: the medians of "seconds KiB" lines
  printf '%-28s wall %6.3f s   peak %6d KiB\n' "$1" "$(cut -d' ' -f1 "$2" | median)" \
    "$(cut -d' ' -f2 "$2" | median)"
}

echo "medians of $RUNS runs"
: >"$scratch/demo"
for _ in $(seq "$RUNS"); do measure "$CAPSORT" demo >>"$scratch/demo"; done
report "capsort demo" "$scratch/demo"

# The window and the game take turns, so that a busy machine slows both alike.
: >"$scratch/empty"
: >"$scratch/play"
for _ in $(seq "$RUNS"); do
  measure "$EMPTY" 540 960 >>"$scratch/empty"
  rm -f "$scratch"/progress.db*
  measure "$CAPSORT" play --frames 1 --store "$scratch/progress.db" --network none \
    >>"$scratch/play"
done
report "empty SDL2 window" "$scratch/empty"
report "capsort play --frames 1" "$scratch/play"
awk -v e="$(cut -d' ' -f1 "$scratch/empty" | median)" -v p="$(cut -d' ' -f1 "$scratch/play" | median)" \
  -v em="$(cut -d' ' -f2 "$scratch/empty" | median)" -v pm="$(cut -d' ' -f2 "$scratch/play" | median)" \
  'BEGIN {printf "play / empty window: %.2fx the start-up, %+.1f MiB peak\n", p / e, (pm - em) / 1024}'

# A still screen: CPU ticks of the process between 5 s after start (start-up done) and
# STILL_SECONDS later, on the consent screen of a fresh store and on a sorting level waiting for
# the first tap.
still() {  # NAME SCRIPT
  rm -f "$scratch"/progress.db*
  printf '%s\n' "$2" >"$scratch/script"
  "$CAPSORT" play --store "$scratch/progress.db" --network none --script "$scratch/script" \
    >/dev/null 2>&1 &
  local pid=$!
  sleep 5
  local before after
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$STILL_SECONDS"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v n="$1" -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$STILL_SECONDS" \
    'BEGIN {printf "still %-22s %d s: %3d ticks = %.2f %% of one core\n", n, s, t, 100 * t / hz / s}'
}
still "consent screen" "frames 1"
still "sorting level 1" "load 3_CapsGamePlaySorting"
