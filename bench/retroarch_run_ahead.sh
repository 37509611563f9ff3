#!/usr/bin/env bash
# The libretro core in RetroArch (Debian's, 1.14) with run-ahead of 2 frames, started from a saved
# state an hour into the show (252,000 frames by default), under a private Xvfb with vsync off and
# nothing else pacing it: the frames a second it holds there, against 70.086 for the show.
# Each run plays SHORT and then LONG frames from the state (--max-frames); the difference over the
# difference of their wall times is the rate, start-up and the state's load left out. Also its CPU
# seconds a frame (user + system, the show's thread with RetroArch's), and the same without
# run-ahead and with run-ahead in a second instance. The state comes from tests/libretro/late_state
# (the core's own session run there at the machine's speed). The last frame of each long run is
# checked against the capture tool's dump of the same refresh.
# Run from the build folder: bash ../bench/retroarch_run_ahead.sh [FRAME] [RUNS]
set -euo pipefail

FRAME=${1:-252000}
RUNS=${2:-3}
SHORT=100
LONG=1100
CORE=$PWD/boh_intro_libretro.so
PICTURE=$PWD/boh_j.dat
CAPTURE=$PWD/boh-intro-capture
LATE_STATE=$PWD/tests/libretro/late_state
source "$(dirname "$0")/../tests/libretro/retroarch_support.sh"
mkdir -p "$WORK/tmp" "$WORK/dump"
export TMPDIR="$WORK/tmp"

"$LATE_STATE" "$PICTURE" "$FRAME" 12:00:00.00 "$WORK/late.state"

declare -A SETTINGS=(
  [off]='run_ahead_enabled = "false"'
  [same]='run_ahead_enabled = "true"|run_ahead_frames = "2"|run_ahead_secondary_instance = "false"'
  [second]='run_ahead_enabled = "true"|run_ahead_frames = "2"|run_ahead_secondary_instance = "true"'
)
MODES=(off same second)

# play MODE FRAMES: RetroArch from the state for FRAMES frames; prints its wall and CPU seconds.
play() {
  local lines
  IFS='|' read -r -a lines <<<"${SETTINGS[$1]}"
  retroarch_config "$WORK/$1.cfg" 'savestate_auto_load = "true"' "${lines[@]}"
  cp "$WORK/late.state" "$WORK/states/boh_j.state.auto"
  local TIMEFORMAT='%R %U %S' status=0
  { time timeout -k 5 300 dbus-run-session -- retroarch --config "$WORK/$1.cfg" --verbose -L "$LONE_CORE" \
    "$WORK/system/boh_j.dat" --max-frames "$2" --max-frames-ss --max-frames-ss-path "$WORK/$1.png" \
    </dev/null >"$WORK/$1.log" 2>&1 || status=$?; } 2>"$WORK/time"
  [[ $status -eq 0 ]] || fail "$1: RetroArch failed; its log: $(tail -n 20 "$WORK/$1.log")"
  grep -q -F 'Auto-loading save state' "$WORK/$1.log" || fail "$1: RetroArch loaded no state"
  if grep -q -F 'Run-Ahead unavailable' "$WORK/$1.log"; then fail "$1: RetroArch refused run-ahead"; fi
  awk '{ print $1, $2 + $3 }' "$WORK/time"
}

# dumped_refresh R: the capture tool's frame of refresh R as raw RGB, from its dump of the retrace
# wait that returns at it (in the loop one wait a refresh, so one dump says how far apart they are).
dumped_refresh() {
  local wait=$(($1 - 27)) refresh
  for _ in 1 2; do
    rm -f "$WORK/dump/"*
    cp "$PICTURE" "$WORK/dump/boh_j.dat"
    (cd "$WORK/dump" && "$CAPTURE" --time 12:00:00.00 --until $((wait + 1)) --dump "$wait" >/dev/null 2>&1) || true
    refresh=$(grep -o '"refresh": [0-9]*' "$WORK/dump/wait-$(printf %06d "$wait").json" | grep -o '[0-9]*$')
    [[ $refresh -eq $1 ]] && break
    wait=$((wait + $1 - refresh))
  done
  [[ $refresh -eq $1 ]] || fail "no dump of refresh $1"
  rgb "$WORK/dump/wait-$(printf %06d "$wait").png"
}

declare -A FPS CPU
for ((run = 1; run <= RUNS; ++run)); do
  for mode in "${MODES[@]}"; do
    read -r wall_short cpu_short < <(play "$mode" $SHORT)
    read -r wall_long cpu_long < <(play "$mode" $LONG)
    fps=$(awk -v a="$wall_short" -v b="$wall_long" -v n=$((LONG - SHORT)) 'BEGIN { printf "%.0f", n / (b - a) }')
    cpu=$(awk -v a="$cpu_short" -v b="$cpu_long" -v n=$((LONG - SHORT)) 'BEGIN { printf "%.2f", 1000 * (b - a) / n }')
    FPS[$mode]+="$fps " CPU[$mode]+="$cpu "
    echo "run $run, run-ahead $mode: $fps frames/s, $cpu ms CPU a frame ($LONG frames in $wall_long s)"
  done
done

# The frame each long run ended on: RetroArch hands the new show's frame 0 before the state is
# loaded, then the state's frames, two ahead with run-ahead.
for mode in "${MODES[@]}"; do
  ahead=$([[ $mode == off ]] && echo 0 || echo 2)
  refresh=$((FRAME + LONG - 2 + ahead))
  if cmp -s <(rgb "$WORK/$mode.png") <(dumped_refresh $refresh); then
    echo "run-ahead $mode: the last frame is the capture tool's refresh $refresh"
  else
    echo "run-ahead $mode: the last frame is NOT the capture tool's refresh $refresh"
  fi
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for mode in "${MODES[@]}"; do
  echo "median, run-ahead $mode: $(median <<<"${FPS[$mode]}") frames/s, $(median <<<"${CPU[$mode]}") ms CPU a frame"
done
