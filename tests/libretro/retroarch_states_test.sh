#!/usr/bin/env bash
# The core's saved states in RetroArch itself (Debian's, 1.14), under a private Xvfb, each held
# against the capture tool's lossless recording, the show played through without a break:
#  - auto save and load: a run that quits saves its state, and the next run goes on from it;
#  - run-ahead of 2 frames, in the same instance and in a second one (a copy of the core that
#    RetroArch loads from a temporary folder), into the frame loop;
#  - rewind in the opening, and from the closing screen after B back into the show, which then
#    plays on as recorded.
#
#   retroarch_states_test.sh CORE CAPTURE PICTURE [FONT]
#
# FONT is the VGA font of the closing screen; without it the closing screen is black.
#
# On a mismatch the two frames and RetroArch's log are kept in retroarch-mismatch/ in the current
# folder.
set -euo pipefail

CORE=$1
CAPTURE=$2
PICTURE=$3
FONT=${4:-}

source "$(dirname "$0")/retroarch_support.sh"

command -v xdotool >/dev/null || fail "no xdotool (Debian package xdotool)"

# A second instance's copy of the core goes to TMPDIR's retroarch_temp: a private one.
mkdir -p "$WORK/tmp"
export TMPDIR="$WORK/tmp"

record_noon "$CAPTURE" 820
# Each recorded frame's MD5, line k+1 for frame k, to find a screenshot's frame among them.
rgb "$WORK/capture/noon.mkv" | split -b 192000 --filter='md5sum | cut -d" " -f1' >"$WORK/capture/frames.md5"

# run NAME FRAMES [LINE...]: RetroArch plays the picture as content for FRAMES frames with the
# settings LINEs, and saves its last frame as $WORK/NAME.png; its log is $WORK/NAME.log.
run() {
  local name=$1 frames=$2 status=0
  shift 2
  retroarch_config "$WORK/$name.cfg" "$@"
  timeout -k 5 60 dbus-run-session -- retroarch --config "$WORK/$name.cfg" --verbose -L "$LONE_CORE" \
    "$WORK/system/boh_j.dat" --max-frames "$frames" --max-frames-ss --max-frames-ss-path "$WORK/$name.png" \
    </dev/null >"$WORK/$name.log" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "$name: RetroArch ended with status $status$([[ $status -eq 124 ]] && echo " (timed out)"); its log: $(tail -n 30 "$WORK/$name.log")"
}

# 1. Auto save and load. The first run quits after 460 frames (in the loop, where every frame
# differs from every other) and saves its state on the way out; the second loads it. RetroArch
# 1.14 loads an auto state through its task queue, which runs after the first frame: the new
# show's frame 0 is handed first (with --max-frames 1 the screenshot is frame 0), then the state
# is in place and the next frame handed is its frame 460. So 60 frames end at frame 460 + 58.
run saves 460 'savestate_auto_save = "true"'
expect_recorded saves "$WORK/saves.png" 459 "$WORK/saves.log"
[[ -s $WORK/states/boh_j.state.auto ]] || fail "saves: RetroArch wrote no auto state; its log: $(tail -n 30 "$WORK/saves.log")"
cp "$WORK/states/boh_j.state.auto" "$WORK/at-460.state"
run resumes 60 'savestate_auto_load = "true"'
[[ $(logged resumes 'Auto-loading save state') -eq 1 ]] || fail "resumes: RetroArch loaded no auto state; its log: $(tail -n 30 "$WORK/resumes.log")"
expect_recorded resumes "$WORK/resumes.png" 518 "$WORK/resumes.log"
echo "ok: auto save after 460 frames, and auto load: 60 frames later RetroArch's frame is the recording's 518"

# 2 and 3. Run-ahead of 2 frames: each frame the core runs a frame, its state is saved, two more
# frames are run and shown, and the state is loaded again. What RetroArch shows after N frames is
# then the show's frame N + 1: for 700, frame 701. With a second instance the frames ahead are the
# copy's, from the state the first hands it: the copy loaded shows in the log as a second round of
# the core's start-up calls (SET_SUPPORT_NO_GAME, from retro_set_environment).
for second in false true; do
  name=run-ahead-second-$second
  run "$name" 700 'run_ahead_enabled = "true"' 'run_ahead_frames = "2"' \
    "run_ahead_secondary_instance = \"$second\""
  [[ $(logged "$name" 'Run-Ahead unavailable') -eq 0 ]] || fail "$name: RetroArch refused run-ahead: $(grep -F 'Run-Ahead' "$WORK/$name.log")"
  instances=$(logged "$name" SET_SUPPORT_NO_GAME)
  [[ $instances -eq $([[ $second == true ]] && echo 2 || echo 1) ]] || fail "$name: the core was started $instances times"
  expect_recorded "$name" "$WORK/$name.png" 701 "$WORK/$name.log"
  echo "ok: run-ahead of 2 frames, second instance $second: after 700 frames RetroArch's frame is the recording's 701"
done

# The rewinding runs: RetroArch paced at the show's 70 Hz (sync to the exact content frame rate),
# so that a hand can keep up, with rewind on, a state saved each frame, RetroArch's command
# interface on its standard input (no network port to share with other tests), and the pad's B
# on the keyboard's Z, pressed through xdotool.
REWINDING=('vrr_runloop_enable = "true"' 'stdin_cmd_enable = "true"' 'rewind_enable = "true"'
  'rewind_granularity = "1"' 'input_player1_b = "z"')

# start_rewinding NAME FRAMES [LINE...]: the run NAME in the background as $ra_pid, for FRAMES
# frames with REWINDING and the LINEs; its commands go to file descriptor 7.
start_rewinding() {
  local name=$1 frames=$2
  shift 2
  retroarch_config "$WORK/$name.cfg" "${REWINDING[@]}" "$@"
  rm -f "$WORK/commands"
  mkfifo "$WORK/commands"
  timeout -k 5 60 dbus-run-session -- retroarch --config "$WORK/$name.cfg" --verbose -L "$LONE_CORE" \
    "$WORK/system/boh_j.dat" --max-frames "$frames" --max-frames-ss --max-frames-ss-path "$WORK/$name.png" \
    <"$WORK/commands" >"$WORK/$name.log" 2>&1 &
  ra_pid=$!
  STOP_MORE='kill "$ra_pid" 2>/dev/null || true; wait "$ra_pid" 2>/dev/null || true'
  exec 7>"$WORK/commands"
}

# finish NAME: no more commands; RetroArch's run must end well.
finish() {
  local status=0
  exec 7>&-
  wait "$ra_pid" || status=$?
  STOP_MORE=""
  [[ $status -eq 0 ]] || fail "$1: RetroArch ended with status $status; its log: $(tail -n 30 "$WORK/$1.log")"
}

# send_rewinds N: N REWIND commands on RetroArch's standard input, about 5 ms apart: more than
# one a frame, which RetroArch takes as one, so that no frame goes without (it would play on).
# A write to the commands' pipe that RetroArch has left fails here, rather than ending the test
# by SIGPIPE with nothing said.
trap '' PIPE
send_rewinds() {
  local n
  for ((n = 0; n < $1; ++n)); do
    echo REWIND 2>/dev/null >&7 || fail "$2: RetroArch ended before the rewinding did; more --max-frames are needed"
    sleep 0.005
  done
}

# recorded_frame NAME: which of the recording's frames the run NAME's last frame is (the first,
# where several are alike); fails, keeping the frame and the log, where it is none of them.
recorded_frame() {
  local md5 line
  md5=$(rgb "$WORK/$1.png" | md5sum | cut -d' ' -f1)
  line=$(grep -n -x -F "$md5" "$WORK/capture/frames.md5" | head -n1 | cut -d: -f1)
  if [[ -z $line ]]; then
    mkdir -p "$PWD/retroarch-mismatch"
    cp "$WORK/$1.png" "$PWD/retroarch-mismatch/$1-retroarch.png"
    cp "$WORK/$1.log" "$PWD/retroarch-mismatch/$1-retroarch.log"
    fail "$1: RetroArch's last frame after rewinding is none of the recording's; kept in $PWD/retroarch-mismatch"
  fi
  echo $((line - 1))
}

# 4. Rewind in the opening, which a state resumes from its start (the logo wave, the pause and
# the fade to white are one stretch of the show): half a second after RetroArch's window came
# (frame 50 or so) 45 REWIND commands come, each frame they come in going back one (fewer than
# 45 frames, as a frame takes those that came together as one); the show then plays on to the
# end of 110 frames. Without the rewinding that is frame 109; with it the last frame must be an
# earlier one of the recording's, and one that no other frame is alike (as frames 3 to 106 are).
start_rewinding rewinds-opening 110
xdotool search --sync --class retroarch >/dev/null
sleep 0.5
send_rewinds 45 rewinds-opening
finish rewinds-opening
frame=$(recorded_frame rewinds-opening)
if ! ((frame >= 3 && frame <= 106)); then
  fail "rewinds-opening: RetroArch's last frame is the recording's $frame: $([[ $frame -eq 109 ]] && echo "not rewound" || echo "one of several alike")"
fi
expect_recorded rewinds-opening "$WORK/rewinds-opening.png" "$frame" "$WORK/rewinds-opening.log"
echo "ok: rewound in the opening, whose last frame is the recording's $frame"

# 5. Rewind from the closing screen. RetroArch plays on from the state at frame 460: B ends the
# show, the closing screen comes (the core tells RetroArch its new size, 720x400), and REWIND goes
# back through it into the show (320x200 again), and half a second on, to before B was pressed.
# Then the show plays on, with nothing held, to the end of the frames, and the last frame must be
# one of the recording's (which one depends on the hand's timing): in the loop, where no two
# frames are alike, and after the start of the state. B comes 1.5 s after the state was loaded,
# so that all the rewinding stays after it: RetroArch's rewind goes back through a load into the
# show that was there before it (here the new show's frame 0).
cp "$WORK/at-460.state" "$WORK/states/boh_j.state.auto"
start_rewinding rewinds-closing 330 'savestate_auto_load = "true"'
wait_for_log rewinds-closing "$ra_pid" 'Loading state' 10
sleep 1.5
window=$(xdotool search --sync --class retroarch | head -n1)
xdotool windowfocus --sync "$window"
xdotool keydown z
wait_for_log rewinds-closing "$ra_pid" 'SET_GEOMETRY: 720x400' 10
xdotool keyup z
sleep 0.2
rewinds=0
while [[ $(logged rewinds-closing 'SET_GEOMETRY: 320x200') -eq 0 ]]; do
  ((rewinds++ < 1000)) || fail "rewinds-closing: not back in the show after 1000 REWIND commands: $(tail -n 30 "$WORK/rewinds-closing.log")"
  send_rewinds 1 rewinds-closing
done
send_rewinds 100 rewinds-closing
finish rewinds-closing
[[ $(logged rewinds-closing 'SET_GEOMETRY: 720x400') -eq 1 ]] || fail "rewinds-closing: the show ended again after the rewinding (not rewound to before B?)"
frame=$(recorded_frame rewinds-closing)
((frame > 460)) || fail "rewinds-closing: RetroArch's last frame is the recording's $frame, from before the state it started at"
expect_recorded rewinds-closing "$WORK/rewinds-closing.png" "$frame" "$WORK/rewinds-closing.log"
echo "ok: rewound from the closing screen into the show, whose last frame is the recording's $frame"
