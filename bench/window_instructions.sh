#!/usr/bin/env bash
# The instructions the window's own process spends a refresh in its frame loop, counted by
# callgrind: a figure the machine's load does not move, for finding which commit made the window
# dearer. `boh-intro` runs under callgrind in a private Xvfb; once in the loop the counts are
# zeroed, and after the measured seconds dumped and divided by the refreshes the frame log saw.
# Run from the build folder: bash ../bench/window_instructions.sh [seconds] [program...]
# With no program it counts ./boh-intro and, as window_cpu.sh does, the window of BASELINE (an
# older commit, default where this branch left main; BASELINE=none for this build alone).
# BOH_INTRO_LOOK picks the look as for the window itself.
set -euo pipefail

SECONDS_MEASURED=${1:-6}
shift || true
HERE=$(cd "$(dirname "$0")" && pwd)
PROGRAMS=("$@")
if ((${#PROGRAMS[@]} == 0)); then
  PROGRAMS=(./boh-intro)
  if [[ ${BASELINE:-} != none ]]; then
    source "$HERE/baseline_build.sh"
    base=${BASELINE:-$(git -C "$HERE" merge-base HEAD main 2>/dev/null || git -C "$HERE" rev-parse HEAD)}
    PROGRAMS+=("$(baseline_program "$base" boh-intro)")
  fi
fi

count_one() {
  local program
  program=$(readlink -f "$1")
  (
    source "$HERE/../tests/window/xvfb_session.sh"
    INTRO_FRAME_LOG="$FRAME_LOG" valgrind --tool=callgrind --callgrind-out-file="$WORK/cg.%p" "$program" \
      >/dev/null 2>"$WORK/valgrind.log" &
    INTRO_PID=$!
    # Under callgrind the opening takes longer than wait_for_frame_loop waits.
    for _ in $(seq 600); do
      if [[ -s $FRAME_LOG ]] && awk '$1 >= 600 { found = 1 } END { exit !found }' "$FRAME_LOG"; then break; fi
      sleep 0.1
    done
    sleep 1
    callgrind_control -z "$INTRO_PID" >/dev/null 2>&1
    local from to
    from=$(wc -l <"$FRAME_LOG")
    sleep "$SECONDS_MEASURED"
    callgrind_control -d "$INTRO_PID" >/dev/null 2>&1
    to=$(wc -l <"$FRAME_LOG")
    sleep 0.5
    local instructions
    instructions=$(awk '/^summary:/ { s += $2 } END { print s + 0 }' "$WORK"/cg.*.*)
    awk -v i="$instructions" -v from="$from" -v to="$to" '
      NR > from && NR <= to && $2 == "presented" { n++ }
      NR > from && NR <= to && $2 == "skipped" { k++ }
      END { printf "%.0f instructions a refresh (%d presented, %d skipped)\n", (n + k) ? i / (n + k) : 0, n, k }' \
      "$FRAME_LOG"
  )
}

for program in "${PROGRAMS[@]}"; do echo "$program: $(count_one "$program" 2>/dev/null)"; done
