# Ctrl-C in the terminal (SIGINT) ends the show at once as the console's break does: "^C" on
# standard output, exit status 255, and no closing screen (the show never got to it).
source "$(dirname "$0")/xvfb_session.sh"

INTRO_FRAME_LOG=$FRAME_LOG ./boh-intro >"$WORK/stdout" &
INTRO_PID=$!
focus_window
sleep 1  # inside the opening, where the show is busy with its wave
kill -INT "$INTRO_PID"
wait_for_exit
[[ $STATUS -eq 255 ]] || fail "exit status $STATUS, not 255"
[[ $(cat "$WORK/stdout") == $'^C\r' ]] || fail "standard output is not \"^C\": $(od -c "$WORK/stdout" | head -n3)"
echo "ok"
