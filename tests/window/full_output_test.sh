# Standard output on a full disk: the closing screen cannot arrive, and the program says so in one
# line on standard error and ends with status 1 rather than the show's 0.
source "$(dirname "$0")/xvfb_session.sh"

INTRO_FRAME_LOG=$FRAME_LOG ./boh-intro >/dev/full 2>"$WORK/stderr" &
INTRO_PID=$!
wait_for_frame_loop
focus_window
press_escape
wait_for_exit
[[ $STATUS -eq 1 ]] || fail "exit status $STATUS, not 1"
grep -qx "boh-intro: cannot write the closing screen to standard output: No space left on device" "$WORK/stderr" ||
  fail "no line on standard error: $(cat "$WORK/stderr")"
[[ $(wc -l <"$WORK/stderr") -eq 1 ]] || fail "more than one line: $(cat "$WORK/stderr")"
echo "ok"
