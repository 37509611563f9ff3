#!/usr/bin/env bash
# The window as a user runs it: `boh-intro` in its default window under a private Xvfb, measured in
# its frame loop. Prints the process's CPU over 20 s (every thread's run time, as the scheduler
# counts it), the X server's CPU over the same time (what the window costs the desktop: the server
# copies every update), its peak resident memory, and how late frames were presented (from the
# frame log), for each of a few runs side by side (all at once, each under its own Xvfb), then
# the medians.
# Run from the build folder: bash ../bench/window_cpu.sh [runs] [seconds] [WIDTHxHEIGHT]
# By default it compares this build's window with the window of an older commit: BASELINE=REV
# names the commit (default: where this branch left main; BASELINE=none for this build alone),
# whose window is built once into bench-baseline/ under the build folder
# (bench/baseline_build.sh) and run from here, on this build's picture. Runs alternate between
# the programs, this build first (give an even number of runs), and the last line is this build's
# medians against the other's. INTRO=a:b compares programs instead, LOOKS=sharp:vga compares looks
# (BOH_INTRO_LOOK): run i takes the i-th of each list, round and round. FLOOR=1 adds the floor,
# a client that puts the window's changed areas and does nothing else (bench/window_floor): the
# least a window can cost, its CPU and the X server's.
set -euo pipefail

RUNS=${1:-4}
SECONDS_MEASURED=${2:-20}
SIZE=${3:-}
HERE=$(cd "$(dirname "$0")" && pwd)

IFS=: read -r -a PROGRAMS <<<"${INTRO:-./boh-intro}"
if [[ -z ${INTRO:-} && -z ${LOOKS:-} || -n ${BASELINE:-} ]] && [[ ${BASELINE:-} != none ]]; then
  source "$HERE/baseline_build.sh"
  base=${BASELINE:-$(git -C "$HERE" merge-base HEAD main 2>/dev/null || git -C "$HERE" rev-parse HEAD)}
  PROGRAMS+=("$(baseline_program "$base" boh-intro)")
fi
# The floor: a bare X client that puts the same areas of the same frames (bench/window_floor.cpp).
if [[ -n ${FLOOR:-} ]]; then PROGRAMS+=(./bench/window_floor); fi
IFS=: read -r -a LOOK_LIST <<<"${LOOKS:-}"
# The variants compared: the programs, or the looks of the first one.
if ((${#LOOK_LIST[@]} > 1)); then
  VARIANTS=("${LOOK_LIST[@]}")
else
  VARIANTS=("${PROGRAMS[@]}")
fi
program_of() { if ((${#LOOK_LIST[@]} > 1)); then echo "${PROGRAMS[0]}"; else echo "${PROGRAMS[$1]}"; fi; }
look_of() { if ((${#LOOK_LIST[@]} > 1)); then echo "${LOOK_LIST[$1]}"; else echo "${LOOKS:-}"; fi; }

# CPU time of every thread of a process so far, in nanoseconds (the scheduler's own count, finer
# than the clock ticks of /proc/PID/stat, which at 1 % of a core would be a few ticks a run).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { print s }'; }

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
    local first_line last_line
    read -r c1 x1 < <(echo "$(cpu_ns "$INTRO_PID") $(cpu_ns "$XVFB_PID")")
    first_line=$(wc -l <"$FRAME_LOG")
    local t1 t2
    t1=$(date +%s.%N)
    sleep "$SECONDS_MEASURED"
    read -r c2 x2 < <(echo "$(cpu_ns "$INTRO_PID") $(cpu_ns "$XVFB_PID")")
    t2=$(date +%s.%N)
    last_line=$(wc -l <"$FRAME_LOG")
    local hwm
    hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$INTRO_PID/status")
    # SIGTERM, as a session manager ends it (a script's `&` starts it with SIGINT ignored).
    kill -TERM "$INTRO_PID"
    wait "$INTRO_PID" 2>/dev/null || true
    INTRO_PID=""
    awk -v c="$((c2 - c1))" -v x="$((x2 - x1))" -v t1="$t1" -v t2="$t2" -v hwm="$hwm" \
      -v from="$first_line" -v to="$last_line" '
      NR > from && NR <= to && $2 == "presented" { n++; late = $4 / 1e6; if (late > worst) worst = late; sum += late }
      NR > from && NR <= to && $2 == "skipped" { skipped++ }
      END {
        cpu = 100 * c / 1e9 / (t2 - t1)
        server = 100 * x / 1e9 / (t2 - t1)
        printf "cpu %.3f%% of one core over %.1f s, X server %.3f%%, together %.3f%%, ", cpu, t2 - t1, server, cpu + server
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
      END { if (n) printf "median of %d (%s): cpu %.3f%%, X server %.3f%%, together %.3f%%, worst lateness %.2f ms\n",
              n, name, median(cpu, n), median(server, n), median(both, n), median(worst, n) }' |
    tee "$results/median.$p"
done
# Each program's medians against the first program's (this build's, with a baseline).
for p in "${!VARIANTS[@]}"; do
  ((p > 0)) || continue
  cat "$results/median.0" "$results/median.$p" | awk -v name="${VARIANTS[$p]}" -v first="${VARIANTS[0]}" '
    { for (i = 1; i <= NF; i++) if ($i == "cpu" || $i == "server" || $i == "together") { v[NR, $i] = $(i + 1) + 0 } }
    function ratio(a, b) { return b > 0 ? a / b : 0 }
    END { printf "%s against %s: cpu %.2fx, X server %.2fx, together %.2fx\n", first, name,
            ratio(v[1, "cpu"], v[2, "cpu"]), ratio(v[1, "server"], v[2, "server"]), ratio(v[1, "together"], v[2, "together"]) }'
done
