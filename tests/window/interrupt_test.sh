# Ctrl-C in the terminal (SIGINT), SIGTERM and SIGHUP (the terminal went away) end the show at
# once as closing the window does, as the console's break: "^C" on standard output, exit status
# 255, and no closing screen (the show never got to it). Each is sent inside the opening, where
# the show is busy with its wave.
source "$(dirname "$0")/xvfb_session.sh"
# Each intro in a process group of its own, as a shell with job control starts it: a plain `&`
# in a script starts it with SIGINT ignored, and a program keeps a signal ignored that it was
# started with.
set -m

for signal in INT TERM HUP; do
  INTRO_FRAME_LOG=$FRAME_LOG ./boh-intro >"$WORK/stdout" 2>"$WORK/stderr" &
  INTRO_PID=$!
  focus_window
  sleep 1
  kill -"$signal" "$INTRO_PID"
  wait_for_exit
  [[ $STATUS -eq 255 ]] || fail "SIG$signal: exit status $STATUS, not 255"
  [[ $(cat "$WORK/stdout") == $'^C\r' ]] || fail "SIG$signal: standard output is not \"^C\": $(od -c "$WORK/stdout" | head -n3)"
  [[ ! -s $WORK/stderr ]] || fail "SIG$signal: $(cat "$WORK/stderr")"
done
echo "ok"
