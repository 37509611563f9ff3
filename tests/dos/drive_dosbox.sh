#!/usr/bin/env bash
# Runs DOSBox with CONF inside an X server (run under xvfb-run) and plays a viewer's part with
# xdotool: once its window is there, starts DOSBox's video capture (Ctrl+Alt+F5) and lets the
# batch file go on (a key for its PAUSE); holds ESC from ESC_AT seconds on for a second, as the
# show looks at the keyboard once a frame; once DONE_FILE is there (the batch file writes it
# after the program), stops the capture and lets the batch file end DOSBox.
#
#   drive_dosbox.sh CONF ESC_AT DONE_FILE
set -euo pipefail
conf=$1 esc_at=$2 done_file=$3

dosbox -conf "$conf" >/dev/null 2>&1 &
pid=$!
window=""
for _ in $(seq 300); do
  window=$(xdotool search --pid "$pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "drive_dosbox.sh: DOSBox opened no window" >&2; kill "$pid"; exit 1; }
key() { xdotool key --window "$window" "$@" 2>/dev/null; }

sleep 1
key ctrl+alt+F5
sleep 0.5
key space
sleep "$esc_at"
xdotool keydown --window "$window" Escape 2>/dev/null
sleep 1
xdotool keyup --window "$window" Escape 2>/dev/null
for _ in $(seq 600); do
  [ -e "$done_file" ] && break
  sleep 0.1
done
sleep 0.5
key ctrl+alt+F5
sleep 0.5
key space
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
