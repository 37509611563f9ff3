#!/usr/bin/env bash
# Netplay in Debian's RetroArch (1.14) under a private Xvfb: a host and a client on 127.0.0.1,
# each with RetroArch's own netplay settings but two (the host neither announces itself to the
# public lobby nor asks the router for a port: the test stays on the loopback), playing the core
# with the picture as content.
#  - Both show the show's frames: a screenshot of each, in the loop, is a frame of the capture
#    tool's lossless recording.
#  - Start on the client's pad (its Return key, RetroArch's default for player 1's Start) ends
#    the show on both: each tells its RetroArch the closing screen's size, 720x400.
#
#   retroarch_netplay_test.sh CORE CAPTURE PICTURE
set -euo pipefail

CORE=$1
CAPTURE=$2
PICTURE=$3

source "$(dirname "$0")/retroarch_support.sh"

command -v xdotool >/dev/null || fail "no xdotool (Debian package xdotool)"

record_noon "$CAPTURE" 1400
rgb "$WORK/capture/noon.mkv" | split -b 192000 --filter='md5sum | cut -d" " -f1' >"$WORK/capture/frames.md5"

# A port of its own for this run, away from RetroArch's default that another netplay may hold.
PORT=$((40000 + $$ % 20000))

# start NAME [ARG...]: RetroArch in the background as NAME (pid in pids[NAME]), paced at the
# show's 70 Hz, its commands on its standard input from file descriptor 7 (host) or 8 (client),
# its screenshots in $WORK/NAME-shots.
declare -A pids
start() {
  local name=$1 fd
  shift
  mkdir -p "$WORK/$name-shots"
  retroarch_config "$WORK/$name.cfg" 'vrr_runloop_enable = "true"' 'stdin_cmd_enable = "true"' \
    "screenshot_directory = \"$WORK/$name-shots\"" 'input_player1_start = "enter"' \
    'netplay_public_announce = "false"' 'netplay_nat_traversal = "false"'
  mkfifo "$WORK/$name.commands"
  timeout -k 5 90 dbus-run-session -- retroarch --config "$WORK/$name.cfg" --verbose -L "$LONE_CORE" \
    "$WORK/system/boh_j.dat" --port "$PORT" "$@" <"$WORK/$name.commands" >"$WORK/$name.log" 2>&1 &
  pids[$name]=$!
  fd=$([[ $name == host ]] && echo 7 || echo 8)
  eval "exec $fd>\"\$WORK/\$name.commands\""
}
STOP_MORE='for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done'

command_to() {
  local fd
  fd=$([[ $1 == host ]] && echo 7 || echo 8)
  echo "$2" 2>/dev/null >&"$fd" || fail "$1: RetroArch ended before the command $2: $(tail -n 30 "$WORK/$1.log")"
}

# shot NAME: a screenshot of what NAME shows now, its path on standard output.
shot() {
  local before after tries=200
  before=$(ls "$WORK/$1-shots" | wc -l)
  command_to "$1" SCREENSHOT
  while :; do
    after=$(ls "$WORK/$1-shots" | wc -l)
    ((after > before)) && break
    ((tries-- > 0)) || fail "$1: no screenshot came: $(tail -n 30 "$WORK/$1.log")"
    sleep 0.05
  done
  sleep 0.2  # written whole
  ls -t "$WORK/$1-shots"/* | head -n1
}

trap '' PIPE
start host --host
wait_for_log host "${pids[host]}" 'Netplay' 20
start client --connect 127.0.0.1
wait_for_log client "${pids[client]}" 'SET_SUPPORT_NO_GAME' 20
# In the loop on both (it starts at frame 473 at noon, 6.8 s in), then a frame of each.
sleep 9
# recorded NAME: which of the recording's frames NAME shows now, empty where none. RetroArch takes a
# screenshot on a thread of its own from the frame the core handed last, and while the core hands
# the next one the picture can come out torn (the top rows of one frame, the rest of the next):
# up to five screenshots are taken, and the first whole one counts.
recorded() {
  local png md5 line n
  for ((n = 0; n < 5; ++n)); do
    png=$(shot "$1")
    md5=$(rgb "$png" | md5sum | cut -d' ' -f1)
    line=$({ grep -n -x -F "$md5" "$WORK/capture/frames.md5" || true; } | head -n1 | cut -d: -f1)
    if [[ -n $line ]]; then
      echo $((line - 1))
      return
    fi
  done
  mkdir -p "$PWD/retroarch-mismatch"
  cp "$png" "$PWD/retroarch-mismatch/netplay-$1-retroarch.png"
  cp "$WORK/$1.log" "$PWD/retroarch-mismatch/netplay-$1-retroarch.log"
}

for name in host client; do
  frame=$(recorded "$name")
  [[ -n $frame ]] || fail "$name: RetroArch's frame is none of the recording's; kept in $PWD/retroarch-mismatch"
  ((frame > 473)) || fail "$name: RetroArch's frame is the recording's $frame, not one of the loop"
  echo "ok: the $name shows the recording's frame $frame"
done

# The client's window, by its process (RetroArch itself, under timeout and dbus-run-session).
client_pid=$(pgrep -f "^retroarch --config $WORK/client.cfg" | head -n1)
[[ -n $client_pid ]] || fail "client: no RetroArch process"
window=$(xdotool search --sync --pid "$client_pid" | head -n1)
xdotool windowfocus --sync "$window"
xdotool keydown Return
wait_for_log client "${pids[client]}" 'SET_GEOMETRY: 720x400' 10
wait_for_log host "${pids[host]}" 'SET_GEOMETRY: 720x400' 10
xdotool keyup Return
echo "ok: Start on the client ended the show on the client and on the host"

# Both are stopped as the test ends (cleanup): a netplay host asks before it quits.
