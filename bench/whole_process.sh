#!/usr/bin/env bash
# The whole-process figures of bench/README.md, every row in one run: the demo's wall time and
# peak memory (and that the endless mode's memory stays flat over 100,000 matches); capsort
# play's start-up to its first presented frame on every scene against a bare SDL2 window of the
# same size drawing through the same renderer (both renderers reported, the one the game picks
# marked); the CPU of a still screen, of caps flying, of a gift opening, of a full-screen ad and
# of a wheel-scrolled level list; the frame and allocation benchmarks; what `make install`
# copies; the clean release build on three cores (BUILD=0 leaves it out: it takes some minutes).
# `make bench` builds what it needs and runs it; by hand, after `make build` and
# `cmake --preset bench && cmake --build --preset bench` (the bare window and the benchmarks):
#
#   bench/whole_process.sh [RUNS]      (default 5 runs of each start-up; medians are printed)
#
# On a shared machine pin what is measured: CORES=13 runs every measured process on core 13
# (start-ups, benchmarks), BUILD_CORES=0-2 names the three cores of the build.
#
# The window figures run under their own Xvfb (xvfb-run), so no desktop is needed; the clicks and
# the wheel come from xdotool. Nothing leaves the machine: the game plays off line on the tests'
# data (its probe sent to loopback), and every file it writes stays in a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
export CAPSORT=${CAPSORT:-build/release/capsort}
export EMPTY=${EMPTY:-build/bench/bench/empty_window}
export STILL_SECONDS=${STILL_SECONDS:-30}
export WHEEL_SECONDS=${WHEEL_SECONDS:-10}
export FLY_SECONDS=${FLY_SECONDS:-10}
export BENCH=${BENCH:-build/bench/bench/capsort_bench}
CORES=${CORES:-}
BUILD_CORES=${BUILD_CORES:-0-2}
# The measured process on the cores asked for, or as it comes.
pin() { if [ -n "$CORES" ]; then taskset -c "$CORES" "$@"; else "$@"; fi; }
# The data with the connectivity probe sent to loopback, as the tests play on (nothing leaves the
# machine): the release build's copy.
export DATA=${DATA:-build/release/tests/data}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$RUNS"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Every file the game writes (settings, log, font memo, analytics) stays in the scratch folder.
export XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state"
export XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
# "seconds KiB CPU-seconds" of one run: the peak from GNU time, the wall and CPU times from the
# shell's own clock, to the millisecond (GNU time's are in hundredths, a tenth of a start-up).
measure() {
  local TIMEFORMAT='%3R %3U %3S'
  { time pin /usr/bin/time -f "%M" -o "$scratch/time" "$@" >/dev/null 2>&1; } 2>"$scratch/clock"
  awk -v kib="$(tail -1 "$scratch/time")" '{print $1, kib, $2 + $3}' "$scratch/clock"
}
report() {  # NAME FILE: the medians of "seconds KiB CPU-seconds" lines
  printf '%-50s wall %6.3f s   peak %7d KiB   CPU %6.3f s\n' "$1" \
    "$(cut -d' ' -f1 "$2" | median)" "$(cut -d' ' -f2 "$2" | median)" \
    "$(cut -d' ' -f3 "$2" | median)"
}
against() {  # NAME FILE YARDSTICK: its medians against the bare window's
  awk -v n="$1" -v e="$(cut -d' ' -f1 "$3" | median)" \
    -v p="$(cut -d' ' -f1 "$2" | median)" -v em="$(cut -d' ' -f2 "$3" | median)" \
    -v pm="$(cut -d' ' -f2 "$2" | median)" -v ec="$(cut -d' ' -f3 "$3" | median)" \
    -v pc="$(cut -d' ' -f3 "$2" | median)" \
    'BEGIN {printf "%-50s %.2fx the bare window'"'"'s start-up, %+.1f MiB peak, CPU %.2fx   (goal: at most 1.2x, +10 MiB)\n", n, p / e, (pm - em) / 1024, pc / ec}'
}

echo "medians of $RUNS runs"
: >"$scratch/demo"
for _ in $(seq "$RUNS"); do measure "$CAPSORT" demo --data "$DATA" >>"$scratch/demo"; done
report "capsort demo" "$scratch/demo"
# The endless mode once every colour is collected is never reloaded: what it keeps must not grow
# with the matches played.
for matches in 10000 100000; do
  measure "$CAPSORT" demo --data "$DATA" --matches "$matches" >"$scratch/demo$matches"
  report "capsort demo --matches $matches" "$scratch/demo$matches"
done

# Start-up to the first presented frame: the game against the bare window drawing through the
# same renderer, for both renderers (the game's `auto` picks one of them: its log says which, and
# that pair is the yardstick). The window and the game take turns, so that a busy machine slows
# all alike. Each scene starts from a fresh store; the script loads it before the window opens.
scene_script() {  # SCENE: the commands that put the game on it
  case "$1" in
    consent) printf 'frames 1\n' ;;
    menu) printf 'load 0_MainMenu\n' ;;
    sorting) printf 'load 3_CapsGamePlaySorting\n' ;;
    matching) printf 'load 2_CapsGamePlayOpen\n' ;;
  esac
}
scenes="consent menu sorting matching"
for scene in $scenes; do scene_script "$scene" >"$scratch/$scene.script"; done
for renderer in software gl; do
  : >"$scratch/empty-$renderer"
  for scene in $scenes; do : >"$scratch/$scene-$renderer"; done
done
for _ in $(seq "$RUNS"); do
  for renderer in software gl; do
    measure "$EMPTY" "$renderer" >>"$scratch/empty-$renderer"
    for scene in $scenes; do
      rm -f "$scratch"/progress.db*
      measure "$CAPSORT" play --frames 1 --renderer "$renderer" --store "$scratch/progress.db" \
        --data "$DATA" --network none --script "$scratch/$scene.script" >>"$scratch/$scene-$renderer"
    done
  done
done
rm -f "$scratch"/progress.db* "$scratch"/capsort.log
"$CAPSORT" play --frames 1 --store "$scratch/progress.db" --data "$DATA" --network none \
  >/dev/null 2>&1 || true
chosen=$(find "$scratch" -name capsort.log -exec grep -h "Renderer:" {} + 2>/dev/null | tail -1 | sed 's/^.*Renderer: //')
case "$chosen" in software*) chosen_name=software ;; *) chosen_name=gl ;; esac
echo "renderer the game chooses here: $chosen"
for renderer in software gl; do
  mark=""
  [ "$renderer" = "$chosen_name" ] && mark=" (the game's choice: the yardstick)"
  report "bare SDL2 window, $renderer$mark" "$scratch/empty-$renderer"
  for scene in $scenes; do
    report "capsort play --frames 1, $scene, $renderer" "$scratch/$scene-$renderer"
    against "$scene, $renderer:" "$scratch/$scene-$renderer" "$scratch/empty-$renderer"
  done
done

# CPU ticks (utime + stime of /proc/PID/stat) of a running capsort play, over SECONDS.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
share() {  # NAME TICKS SECONDS GOAL
  awk -v n="$1" -v t="$2" -v hz="$(getconf CLK_TCK)" -v s="$3" -v g="$4" \
    'BEGIN {printf "%-50s %3d ticks in %d s = %5.1f %% of one core   (goal: at most %s %%)\n", n, t, s, 100 * t / hz / s, g}'
}
start_play() {  # SCRIPT [NETWORK]: starts the game on what the script leaves; its pid in $pid,
  rm -f "$scratch"/progress.db*   # its window in $window
  printf '%s\n' "$1" >"$scratch/script"
  # Started by itself (taskset runs it in its own place), not from a function: $! must be the
  # game's own pid, by which its window is found.
  local run=("$CAPSORT")
  [ -n "$CORES" ] && run=(taskset -c "$CORES" "$CAPSORT")
  "${run[@]}" play --store "$scratch/progress.db" --network "${2:-none}" --script "$scratch/script" \
    --data "$DATA" >/dev/null 2>&1 &
  pid=$!
  window=$(xdotool search --sync --pid "$pid" 2>/dev/null | head -1)
}
stop_play() {
  kill -TERM "$pid"
  wait "$pid" || true
}
# The CPU of SECONDS of play from now, while COMMAND (if any) runs as the player's hand.
busy() {  # NAME SECONDS GOAL [COMMAND...]
  local name=$1 seconds=$2 goal=$3 before hand=""
  shift 3
  before=$(ticks "$pid")
  if [ $# -gt 0 ]; then
    "$@" &
    hand=$!
  fi
  sleep "$seconds"
  [ -n "$hand" ] && { kill "$hand" 2>/dev/null || true; wait "$hand" 2>/dev/null || true; }
  share "$name" $(($(ticks "$pid") - before)) "$seconds" "$goal"
}

if ! command -v xdotool >/dev/null; then
  echo "the window figures need xdotool (scripts/install-deps installs it)"
  exit 0
fi

# A still screen: the consent screen of a fresh store and a sorting level waiting for a tap.
start_play "frames 1"
sleep 5
busy "still consent screen, $STILL_SECONDS s" "$STILL_SECONDS" 1
stop_play
start_play "load 3_CapsGamePlaySorting"
sleep 5
busy "still sorting level 1, $STILL_SECONDS s" "$STILL_SECONDS" 1
stop_play

# Caps flying: level 28's first two slots tapped by turns every 0.1 s, so that a run is always
# lifting, flying over or dropping back (the slots' centres in the game's 540 x 960 window).
fly() {
  while :; do
    xdotool mousemove --window "$window" 45 320 click 1 sleep 0.1 \
      mousemove --window "$window" 135 320 click 1 sleep 0.1
  done
}
start_play "$(printf 'set SortingLevelIndex 27\nload 3_CapsGamePlaySorting\nrun 1')"
sleep 2
busy "caps flying (a tap every 0.1 s)" "$FLY_SECONDS" 35 fly
stop_play

# A gift opening (the closed box shakes 1.2 s, the open one shows 3 s): the bar stored at the
# first gift point, its panel shown and the wheel's payout taken before the window opens.
start_play "$(printf 'set BarFill 500000\nload 2_CapsGamePlayOpen\nrun 1\ncall Manager FillamountCheck\ncall Manager GetGiftReward')"
busy "a gift opening, 4 s" 4 40
stop_play

# A full-screen ad: an interstitial of the stand-in network on screen (its countdown and bar). The
# network is "lan" (an ad is shown only on line); the probe goes to loopback.
start_play "$(printf 'set ConsentAd 1\nads fill all on\nload 0_MainMenu\nrun 8\ncall AdmobAdsManager LoadInterstitial\nrun 4\ncall AdmobAdsManager ShowInterstitial')" lan
busy "a full-screen ad, 4 s" 4 10
stop_play

# The level list scrolled with the wheel for WHEEL_SECONDS: a notch every 16 ms (a fast spin),
# down and up by turns, the pointer over the list.
spin() {
  while :; do
    xdotool click --repeat 30 --delay 16 5
    xdotool click --repeat 30 --delay 16 4
  done
}
start_play "$(printf 'load 0_MainMenu\npress PlayBtn\nrun 1\npress Mission\nrun 1')"
sleep 2
xdotool mousemove --window "$window" 270 520
busy "wheel-scrolled level list" "$WHEEL_SECONDS" 20 spin
stop_play

# The frame and allocation rows come from the benchmarks of the bench preset.
if [ -x "$BENCH" ]; then
  pin "$BENCH" --benchmark_filter='BM_RedrawnFrame/sorting/software|BM_MatchingFrameWithRefill|BM_SortingSteadyFrame|BM_MatchingFrameRunInFlight' \
    --benchmark_counters_tabular=true 2>/dev/null | grep -E '^(BM_|Benchmark)' || true
  echo "(goals: a redrawn sorting frame at most 4 ms CPU; no allocation in a steady frame, at most 10 in a match frame)"
fi

# The install: what `make install` copies (stripped or not), into a scratch prefix.
if [ "${INSTALL:-1}" = 1 ]; then
  make -s install PREFIX="$scratch/prefix" >/dev/null 2>&1 || true
  installed=$(find "$scratch/prefix" -type f -name capsort -perm -u+x 2>/dev/null | head -1)
  if [ -n "$installed" ]; then
    printf '%-50s %s, %s\n' "make install: the program" "$(du -h "$installed" | cut -f1)" \
      "$(file -b "$installed" | grep -o 'not stripped\|stripped' | head -1)"
  fi
fi

# The clean release build on three cores: a clean clone of HEAD, some minutes (BUILD=0: not).
if [ "${BUILD:-1}" = 1 ]; then
  git clone -q . "$scratch/clone"
  (cd "$scratch/clone" && /usr/bin/time -f "%U %S %e" -o "$scratch/build-time" \
    taskset -c "$BUILD_CORES" make -s build JOBS=3 >/dev/null 2>&1) || true
  awk '{printf "%-50s %.0f CPU-s (user %.0f + sys %.0f), %.0f s wall   (goal: at most 500 CPU-s)\n", "clean release build, 3 cores", $1 + $2, $1, $2, $3}' "$scratch/build-time"
fi
