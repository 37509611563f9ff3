# Started from another folder, the window finds its picture beside the program and plays; a copy
# of the program with no picture anywhere stops with runtime error 2 and says where it looked.
source "$(dirname "$0")/xvfb_session.sh"

program=$PWD/boh-intro
mkdir -p "$WORK/elsewhere" "$WORK/bin"
cd "$WORK/elsewhere"
bin=$(cd "$WORK/bin" && pwd -P)

INTRO_FRAME_LOG=$FRAME_LOG "$program" >"$WORK/stdout" &
INTRO_PID=$!
wait_for_frame_loop
focus_window
escape_and_expect_success

cp "$program" "$bin/boh-intro"
"$bin/boh-intro" >"$WORK/stdout" 2>"$WORK/stderr" &
INTRO_PID=$!
wait_for_exit
[[ $STATUS -eq 2 ]] || fail "without a picture: exit status $STATUS, not 2"
grep -q "^Runtime error 002 at 0211:00A4\." "$WORK/stdout" || fail "no runtime error 2: $(cat "$WORK/stdout")"
grep -qF "boh_j.dat is in none of the folders looked in: $(pwd -P), $bin," "$WORK/stderr" \
  || fail "standard error does not name the folders: $(cat "$WORK/stderr")"
echo "ok"
