#!/usr/bin/env bash
# The capture tool's loop rate: loop frames a second of `boh-intro-capture` with no output but its
# end files, this build's beside an older commit's, alternating (A B A B), medians and ratio.
# Run from the build folder: bash ../bench/capture_rate.sh [runs] [loop frames]
# BASELINE=REV names the older commit (default: where this branch left main; BASELINE=none for
# this build alone); it is built once into bench-baseline/ (bench/baseline_build.sh). The rate is
# the frames over the run's user + system time less that of a run that stops at the first loop
# frame (start-up, the picture and the opening), so it is the loop's alone.
# INSTRUCTIONS=1 counts instead, under callgrind, the instructions a loop frame costs (two run
# lengths, their difference over the frames between): a figure the machine's load does not move.
set -euo pipefail

RUNS=${1:-6}
FRAMES=${2:-3000000}
HERE=$(cd "$(dirname "$0")" && pwd)
OPENING=445 # retrace waits before the first loop frame
PROGRAMS=(./boh-intro-capture)
if [[ ${BASELINE:-} != none ]]; then
  source "$HERE/baseline_build.sh"
  base=${BASELINE:-$(git -C "$HERE" merge-base HEAD main 2>/dev/null || git -C "$HERE" rev-parse HEAD)}
  PROGRAMS+=("$(baseline_program "$base" boh-intro-capture)")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# CPU seconds (user + system) of one run to wait `until`.
cpu_seconds() {
  local program=$1 until=$2
  /usr/bin/time -f "%U %S" -o "$work/time" "$program" --time 10:00:00.00 --until "$until" --out "$work/out" \
    >/dev/null 2>&1 || true
  tail -n1 "$work/time" | awk '{ print $1 + $2 }'
}

# Instructions of one run to wait `until`, counted by callgrind.
instructions() {
  local program=$1 until=$2
  rm -f "$work"/cg.*
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" "$program" --time 10:00:00.00 --until "$until" \
    --out "$work/out" >/dev/null 2>&1 || true
  awk '/^summary:/ { s += $2 } END { print s }' "$work"/cg.*
}

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

mkdir -p "$work/out"
if [[ -n ${INSTRUCTIONS:-} ]]; then
  short=$((OPENING + 1000)) long=$((OPENING + 1000 + ${2:-100000}))  # fewer frames: 50 times slower
  for p in "${!PROGRAMS[@]}"; do
    a=$(instructions "${PROGRAMS[$p]}" "$short")
    b=$(instructions "${PROGRAMS[$p]}" "$long")
    awk -v a="$a" -v b="$b" -v f="$((long - short))" 'BEGIN { printf "%.1f\n", (b - a) / f }' >"$work/rate.$p"
    echo "${PROGRAMS[$p]}: $(cat "$work/rate.$p") instructions a loop frame"
  done
else
  for i in $(seq "$RUNS"); do
    p=$(((i - 1) % ${#PROGRAMS[@]}))
    start=$(cpu_seconds "${PROGRAMS[$p]}" $((OPENING + 1)))
    whole=$(cpu_seconds "${PROGRAMS[$p]}" $((OPENING + FRAMES)))
    awk -v f="$FRAMES" -v a="$start" -v b="$whole" 'BEGIN { print f / (b - a) / 1e6 }' >>"$work/runs.$p"
    echo "run $i (${PROGRAMS[$p]}): $(tail -n1 "$work/runs.$p") M loop frames a second"
  done
  for p in "${!PROGRAMS[@]}"; do
    median <"$work/runs.$p" >"$work/rate.$p"
    echo "median of $(wc -l <"$work/runs.$p") (${PROGRAMS[$p]}): $(cat "$work/rate.$p") M loop frames a second"
  done
fi
if ((${#PROGRAMS[@]} > 1)); then
  # Instructions: fewer is better; a rate: more is better.
  awk -v a="$(cat "$work/rate.0")" -v b="$(cat "$work/rate.1")" -v what="${INSTRUCTIONS:+instructions a loop frame}" \
    'BEGIN { printf "this build against the baseline, %s: %.3fx\n", what ? what : "loop frames a second", a / b }'
fi
