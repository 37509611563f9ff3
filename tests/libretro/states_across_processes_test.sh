#!/usr/bin/env bash
# Saved states between processes, as netplay and RetroArch's second instance use them: two runs of
# the core with the same start time and presses write the same state bytes (in the opening, in the
# loop and on the closing screen), and a third run that loads one plays on with exactly the frames
# the first run handed after it.
#
#   states_across_processes_test.sh RETRO_PLAYER CORE PICTURE SYSTEM
set -euo pipefail

PLAYER=$1
CORE=$2
PICTURE=$3
SYSTEM=$4
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

play() {
  "$PLAYER" "$CORE" --content "$PICTURE" --system "$SYSTEM" --time 12:00:00.00 "$@" 2>>"$WORK/log"
}

# Frames A..B of a retro_player file, as bytes.
frames() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
data, first, last = open(sys.argv[1], "rb").read(), int(sys.argv[2]), int(sys.argv[3])
at, n, out = 0, 0, bytearray()
while at < len(data):
    size = 4 + (data[at] | data[at + 1] << 8) * (data[at + 2] | data[at + 3] << 8) * 3
    if first <= n <= last:
        out += data[at:at + size]
    at, n = at + size, n + 1
sys.stdout.buffer.write(out)
PY
}

# Presses in the opening (seen by nobody, but the keyboard keeps them) and ESC in the loop.
press_frames=(30:start 31:start 200:esc 650:esc 651:esc)
# The presses as --press options, for a run whose frame 0 is the first run's frame $1.
presses_from() {
  local press
  for press in "${press_frames[@]}"; do
    ((${press%%:*} >= $1)) && echo "--press $((${press%%:*} - $1)):${press#*:}"
  done
  return 0
}
saves=(--save-at 99:opening --save-at 599:loop --save-at 679:closing)
for run in first second; do
  mkdir -p "$WORK/$run"
  # shellcheck disable=SC2046  # one word per option
  (cd "$WORK/$run" && play --frames 700 $(presses_from 0) "${saves[@]}" --out frames) || fail "the $run run: $(cat "$WORK/log")"
done
for state in opening loop closing; do
  cmp -s "$WORK/first/$state" "$WORK/second/$state" || fail "the two runs saved different states in the $state"
done

for state in opening loop closing; do
  case $state in
    opening) from=100 ;;
    loop) from=600 ;;
    closing) from=680 ;;
  esac
  # shellcheck disable=SC2046
  play --frames $((700 - from)) $(presses_from "$from") --restore-at "0:$WORK/first/$state" --out "$WORK/loaded-$state" ||
    fail "loading the $state's state: $(cat "$WORK/log")"
  cmp -s <(frames "$WORK/first/frames" "$from" 699) <(frames "$WORK/loaded-$state" 0 $((699 - from))) ||
    fail "after loading the $state's state the frames are not the first run's"
done
echo "the same states in two processes, and each plays on in a third"
