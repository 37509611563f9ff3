#!/usr/bin/env bash
# How slow a PC the DOS program keeps its full rate on: the lowest DOSBox "cycles=fixed N" at
# which the DOS run still shows every frame of the capture tool's recording in order and every
# frame of the frame loop in a refresh of its own (none shown twice, none torn), found by
# bisection. DOSBox counts about 3000 cycles a millisecond as a 386 of about 3 MIPS, about the
# 16 MHz 386SX the emulated PC follows.
#
#   bench/dos_cycles.sh [BUILD_DIR] [LOW HIGH [STEP]]   defaults: build, 500 3000 100
#
# Needs build-dos/BOH.COM (scripts/build-dos.sh) and the native build's capture tool. Each try
# plays the show once in DOSBox under Xvfb, about a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath "${1:-build}")
low=${2:-500} high=${3:-3000} step=${4:-100}
com=$root/build-dos/BOH.COM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source tests/dos/dos_support.sh
ensure_dos_test_packages

time=12:00:00.00
# full_rate N: the show at N cycles, held against the recording.
full_rate() {
  local tool_time result
  play_show svga_s3 "$1" "$time" 30 || play_show svga_s3 "$1" "$time" 30 || return 1
  tool_time=$(tool_time_for_dos_run "$time") || { echo "cycles $1: the stars match no --time"; return 1; }
  "$build/boh-intro-capture" --time "$tool_time" --esc 4000 --record "$work/show.mkv" --record-size 320x200 \
    --record-look pixels --out "$work/tool" >/dev/null 2>&1
  result=$("$dos_tools/frames.py" match "$(graphics_capture)" "$work/show.mkv" "$(second_wait_refresh)" 900 \
    "$(loop_first_refresh)") || { echo "cycles $1: ${result//$'\n'/; }"; return 1; }
  echo "cycles $1: ${result//$'\n'/; }"
  [[ $result =~ loop:\ ([0-9]+)\ frames,\ 0\ shown\ for\ more\ than\ one\ refresh,\ 0\ torn ]] && [ "${BASH_REMATCH[1]}" -ge 300 ]
}

full_rate "$high" || { echo "not at full rate even at cycles=fixed $high"; exit 1; }
if full_rate "$low"; then
  echo "full rate at cycles=fixed $low already, the lowest tried"
  exit 0
fi
while [ $((high - low)) -gt "$step" ]; do
  mid=$(( (low + high) / 2 / step * step ))
  [ "$mid" -le "$low" ] && mid=$((low + step))
  if full_rate "$mid"; then high=$mid; else low=$mid; fi
done
echo "lowest cycles=fixed N at full rate: $high (not at $low); BOH.COM $(stat -c %s "$com") bytes"
