#!/usr/bin/env bash
# The window as a user runs it: `boh-intro` in its default window under a private Xvfb, measured in
# its frame loop. Prints the process's CPU over 20 s (user + system, from /proc), the X server's
# CPU over the same time (what the window costs the desktop: the server copies every update), its
# peak resident memory, and how late frames were presented (from the frame log), for each of a few
# runs side by side, then the medians.
# Run from the build folder: bash ../bench/window_cpu.sh [runs] [seconds] [WIDTHxHEIGHT]
# INTRO=a:b compares programs, LOOKS=sharp:vga compares looks (BOH_INTRO_LOOK), side by side in
# the same run: run i takes the i-th of each list, round and round.
set -euo pipefail

RUNS=${1:-3}
SECONDS_MEASURED=${2:-20}
SIZE=${3:-}
HERE=$(cd "$(dirname "$0")" && pwd)

IFS=: read -r -a PROGRAMS <<<"${INTRO:-./boh-intro}"
IFS=: read -r -a LOOK_LIST <<<"${LOOKS:-}"
# The variants compared: the programs, or the looks of the first one.
if ((${#LOOK_LIST[@]} > 1)); then
  VARIANTS=("${LOOK_LIST[@]}")
else
  VARIANTS=("${PROGRAMS[@]}")
fi
program_of() { if ((${#LOOK_LIST[@]} > 1)); then echo "${PROGRAMS[0]}"; else echo "${PROGRAMS[$1]}"; fi; }
look_of() { if ((${#LOOK_LIST[@]} > 1)); then echo "${LOOK_LIST[$1]}"; else echo "${LOOKS:-}"; fi; }

measure_one() {
  local out=$1 program=$2 look=$3
  (
    source "$HERE/../tests/window/xvfb_session.sh"
    INTRO_FRAME_LOG="$FRAME_LOG" BOH_INTRO_LOOK="$look" "$program" >/dev/null &
    INTRO_PID=$!
    wait_for_frame_loop
    if [[ -n $SIZE ]]; then
      xdotool windowsize "$(xdotool search --sync --name "BOH intro" | head -n1)" "${SIZE%x*}" "${SIZE#*x}"
    fi
    sleep 2  # settled in the loop, the window at its size
    local ticks first_line last_line
    ticks=$(getconf CLK_TCK)
    read -r u1 s1 < <(awk '{ print $14, $15 }' "/proc/$INTRO_PID/stat")
    read -r xu1 xs1 < <(awk '{ print $14, $15 }' "/proc/$XVFB_PID/stat")
    first_line=$(wc -l <"$FRAME_LOG")
    local t1 t2
    t1=$(date +%s.%N)
    sleep "$SECONDS_MEASURED"
    read -r u2 s2 < <(awk '{ print $14, $15 }' "/proc/$INTRO_PID/stat")
    read -r xu2 xs2 < <(awk '{ print $14, $15 }' "/proc/$XVFB_PID/stat")
    t2=$(date +%s.%N)
    last_line=$(wc -l <"$FRAME_LOG")
    local hwm
    hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$INTRO_PID/status")
    # SIGTERM, as a session manager ends it (a script's `&` starts it with SIGINT ignored).
    kill -TERM "$INTRO_PID"
    wait "$INTRO_PID" 2>/dev/null || true
    INTRO_PID=""
    awk -v a="$u1" -v b="$s1" -v c="$u2" -v d="$s2" -v t1="$t1" -v t2="$t2" -v k="$ticks" -v hwm="$hwm" \
      -v x="$(((xu2 - xu1) + (xs2 - xs1)))" \
      -v from="$first_line" -v to="$last_line" '
      NR > from && NR <= to && $2 == "presented" { n++; late = $4 / 1e6; if (late > worst) worst = late; sum += late }
      NR > from && NR <= to && $2 == "skipped" { skipped++ }
      END {
        cpu = 100 * ((c - a) + (d - b)) / k / (t2 - t1)
        server = 100 * x / k / (t2 - t1)
        printf "cpu %.2f%% of one core (user %.2f s, system %.2f s over %.1f s), X server %.2f%%, together %.2f%%, ",
          cpu, (c - a) / k, (d - b) / k, t2 - t1, server, cpu + server
        printf "peak resident %.1f MB, ", hwm / 1024
        printf "%d frames presented, %d skipped, mean lateness %.2f ms, worst %.2f ms\n",
          n, skipped, n ? sum / n : 0, worst
      }' "$FRAME_LOG"
  ) >"$out"
}

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
variant() { echo $((($1 - 1) % ${#VARIANTS[@]})); }
for i in $(seq "$RUNS"); do
  v=$(variant "$i")
  measure_one "$results/$i" "$(program_of "$v")" "$(look_of "$v")" &
done
wait
for i in $(seq "$RUNS"); do echo "run $i (${VARIANTS[$(variant "$i")]}): $(cat "$results/$i")"; done
# Medians over the runs of each program: the process, the X server, both, the worst lateness.
for p in "${!VARIANTS[@]}"; do
  for i in $(seq "$RUNS"); do if (((i - 1) % ${#VARIANTS[@]} == p)); then cat "$results/$i"; fi; done |
    awk -v name="${VARIANTS[$p]}" '
      function median(list, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
      }
      { n++; split($0, f, /[ %]+/)
        for (i = 1; i in f; i++) {
          if (f[i] == "cpu") cpu[n] = f[i + 1]
          if (f[i] == "server") server[n] = f[i + 1]
          if (f[i] == "together") both[n] = f[i + 1]
          if (f[i] == "worst") worst[n] = f[i + 1]
        } }
      END { if (n) printf "median of %d (%s): cpu %.2f%%, X server %.2f%%, together %.2f%%, worst lateness %.2f ms\n",
              n, name, median(cpu, n), median(server, n), median(both, n), median(worst, n) }'
done
