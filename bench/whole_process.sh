#!/usr/bin/env bash
# The whole-process figures of bench/README.md: the demo's wall time and peak memory (and that
# the endless mode's memory stays flat over 100,000 matches), capsort play's start-up to its
# first presented frame against a bare SDL2 window of the same size, on the consent screen and on
# the sorting scene, and the CPU a still screen and a wheel-scrolled level list cost. Run from
# anywhere after `make build` and `cmake --preset bench && cmake --build --preset bench` (which
# builds the bare window):
#
#   bench/whole_process.sh [RUNS]      (default 5 runs of each start-up; medians are printed)
#
# The window figures run under their own Xvfb (xvfb-run), so no desktop is needed; the wheel is
# turned with xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
export CAPSORT=${CAPSORT:-build/release/capsort}
export EMPTY=${EMPTY:-build/bench/bench/empty_window}
export STILL_SECONDS=${STILL_SECONDS:-30}
export WHEEL_SECONDS=${WHEEL_SECONDS:-10}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$RUNS"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
# "seconds KiB" of one run, from GNU time.
measure() { /usr/bin/time -f "%e %M" -o "$scratch/time" "$@" >/dev/null 2>&1; cat "$scratch/time"; }
report() {  # NAME FILE: the medians of "seconds KiB" lines
  printf '%-40s wall %6.3f s   peak %7d KiB\n' "$1" "$(cut -d' ' -f1 "$2" | median)" \
    "$(cut -d' ' -f2 "$2" | median)"
}
against() {  # NAME FILE: its medians against the bare window's
  awk -v n="$1" -v e="$(cut -d' ' -f1 "$scratch/empty" | median)" \
    -v p="$(cut -d' ' -f1 "$2" | median)" -v em="$(cut -d' ' -f2 "$scratch/empty" | median)" \
    -v pm="$(cut -d' ' -f2 "$2" | median)" \
    'BEGIN {printf "%-40s %.2fx the bare window'"'"'s start-up, %+.1f MiB peak\n", n, p / e, (pm - em) / 1024}'
}

echo "medians of $RUNS runs"
: >"$scratch/demo"
for _ in $(seq "$RUNS"); do measure "$CAPSORT" demo >>"$scratch/demo"; done
report "capsort demo" "$scratch/demo"
# The endless mode once every colour is collected is never reloaded: what it keeps must not grow
# with the matches played.
for matches in 10000 100000; do
  measure "$CAPSORT" demo --matches "$matches" >"$scratch/demo$matches"
  report "capsort demo --matches $matches" "$scratch/demo$matches"
done

# The window and the game take turns, so that a busy machine slows all alike.
printf 'load 3_CapsGamePlaySorting\n' >"$scratch/sorting.script"
: >"$scratch/empty"
: >"$scratch/consent"
: >"$scratch/sorting"
for _ in $(seq "$RUNS"); do
  measure "$EMPTY" 540 960 >>"$scratch/empty"
  rm -f "$scratch"/progress.db*
  measure "$CAPSORT" play --frames 1 --store "$scratch/progress.db" --network none \
    >>"$scratch/consent"
  rm -f "$scratch"/progress.db*
  measure "$CAPSORT" play --frames 1 --store "$scratch/progress.db" --network none \
    --script "$scratch/sorting.script" >>"$scratch/sorting"
done
report "bare SDL2 window" "$scratch/empty"
report "capsort play --frames 1, consent screen" "$scratch/consent"
report "capsort play --frames 1, sorting scene" "$scratch/sorting"
against "consent screen:" "$scratch/consent"
against "sorting scene:" "$scratch/sorting"
grep -h "Renderer:" "$scratch"/capsort.log 2>/dev/null | tail -1 | sed 's/^[^ ]* //' || true

# CPU ticks (utime + stime of /proc/PID/stat) of a running capsort play, over SECONDS.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
share() {  # NAME TICKS SECONDS
  awk -v n="$1" -v t="$2" -v hz="$(getconf CLK_TCK)" -v s="$3" \
    'BEGIN {printf "%-40s %3d ticks in %d s = %.1f %% of one core\n", n, t, s, 100 * t / hz / s}'
}
start_play() {  # SCRIPT: starts the game on what the script leaves; its pid in $pid
  rm -f "$scratch"/progress.db*
  printf '%s\n' "$1" >"$scratch/script"
  "$CAPSORT" play --store "$scratch/progress.db" --network none --script "$scratch/script" \
    >/dev/null 2>&1 &
  pid=$!
  sleep 5  # start-up done
}
stop_play() {
  kill -TERM "$pid"
  wait "$pid" || true
}

# A still screen: the consent screen of a fresh store and a sorting level waiting for a tap.
still() {  # NAME SCRIPT
  start_play "$2"
  local before
  before=$(ticks "$pid")
  sleep "$STILL_SECONDS"
  share "still $1, $STILL_SECONDS s" $(($(ticks "$pid") - before)) "$STILL_SECONDS"
  stop_play
}
still "consent screen" "frames 1"
still "sorting level 1" "load 3_CapsGamePlaySorting"

# The level list scrolled with the wheel for WHEEL_SECONDS: a notch every 16 ms (a fast spin),
# down and up by turns, the pointer over the list.
if command -v xdotool >/dev/null; then
  start_play "$(printf 'load 0_MainMenu\npress PlayBtn\nrun 1\npress Mission\nrun 1')"
  window=$(xdotool search --sync --pid "$pid" | head -1)
  xdotool mousemove --window "$window" 270 520
  before=$(ticks "$pid")
  t0=$(date +%s.%N)
  end=$(($(date +%s) + WHEEL_SECONDS))
  while [ "$(date +%s)" -lt "$end" ]; do
    xdotool click --repeat 30 --delay 16 5
    xdotool click --repeat 30 --delay 16 4
  done
  spent=$(awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN {print int(b - a + 0.5)}')
  share "wheel-scrolled level list" $(($(ticks "$pid") - before)) "$spent"
  stop_play
else
  echo "wheel-scrolled level list: xdotool is missing (scripts/install-deps installs it)"
fi
