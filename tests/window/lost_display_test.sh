# The X server goes away under the running show: boh-intro ends with its own one line on standard
# error and a status that is not 0, and nothing of Xlib's.
source "$(dirname "$0")/xvfb_session.sh"

INTRO_FRAME_LOG=$FRAME_LOG ./boh-intro >"$WORK/stdout" 2>"$WORK/stderr" &
INTRO_PID=$!
wait_for_frame_loop
kill -KILL "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
wait_for_exit
[[ $STATUS -ne 0 ]] || fail "exit status 0"
[[ $(cat "$WORK/stderr") == "boh-intro: lost the display" ]] || fail "standard error is not one line of ours: $(head -c 400 "$WORK/stderr")"
echo "ok"
