# Closing the window ends the show at once, as the console's break does: "^C" on standard
# output and exit status 255, with no closing screen.
source "$(dirname "$0")/xvfb_session.sh"
CLOSE_WINDOW=$1

INTRO_FRAME_LOG=$FRAME_LOG ./boh-intro >"$WORK/stdout" &
INTRO_PID=$!
wait_for_frame_loop
focus_window
"$CLOSE_WINDOW" "$WINDOW"
wait_for_exit
[[ $STATUS -eq 255 ]] || fail "exit status $STATUS, not 255"
[[ $(cat "$WORK/stdout") == $'^C\r' ]] || fail "standard output is not \"^C\": $(od -c "$WORK/stdout" | head -n3)"
echo "ok"
