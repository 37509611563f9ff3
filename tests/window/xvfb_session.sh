# Shared by the window's script tests: a private Xvfb, boh-intro started in it, and a wait for
# the frame loop. Sourced; the test runs from the build folder, where boh-intro and boh_j.dat are.
source "$(dirname "${BASH_SOURCE[0]}")/../support/private_xvfb.sh"

# The window remembers its look in the configuration folder: a private one for each test.
export XDG_CONFIG_HOME="$WORK/config"
unset BOH_INTRO_LOOK
INTRO_PID=""
# shellcheck disable=SC2016  # expanded when the test ends
STOP_MORE='if [[ -n $INTRO_PID ]] && kill -0 "$INTRO_PID" 2>/dev/null; then kill -KILL "$INTRO_PID" 2>/dev/null || true; fi'

# The frame log has a line per retrace; past retrace 500 the opening (445 waits, a pause) is over.
FRAME_LOG="$WORK/frames.log"
wait_for_frame_loop() {
  for _ in $(seq 250); do
    if [[ -s $FRAME_LOG ]] && awk '$1 >= 500 { found = 1 } END { exit !found }' "$FRAME_LOG"; then return; fi
    kill -0 "$INTRO_PID" 2>/dev/null || fail "boh-intro ended before its frame loop"
    sleep 0.1
  done
  fail "boh-intro did not reach its frame loop"
}

focus_window() {
  WINDOW=$(xdotool search --sync --name "BOH intro" | head -n1)
  xdotool windowfocus --sync "$WINDOW"
}

# Held for a few frames, as a real press is.
press_escape() {
  xdotool keydown Escape
  sleep 0.1
  xdotool keyup Escape
}

# Waits for boh-intro to end (it must within 10 s) and sets STATUS.
wait_for_exit() {
  for _ in $(seq 100); do
    kill -0 "$INTRO_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$INTRO_PID" 2>/dev/null && fail "boh-intro still runs"
  STATUS=0
  wait "$INTRO_PID" || STATUS=$?
  INTRO_PID=""
}

# ESC held as a real press is, then the end of the show with status 0.
escape_and_expect_success() {
  press_escape
  wait_for_exit
  [[ $STATUS -eq 0 ]] || fail "exit status $STATUS, not 0"
}

[[ -x ./boh-intro && -f ./boh_j.dat ]] || fail "run from the build folder, with boh-intro and boh_j.dat built"
start_xvfb
