# A terminal that says it is dumb (TERM=dumb) gets the closing screen as 25 plain lines, with no
# clear, cursor or colour codes it would show as text.
source "$(dirname "$0")/xvfb_session.sh"

INTRO_FRAME_LOG=$FRAME_LOG TERM=dumb script -qfec ./boh-intro /dev/null >"$WORK/stdout" </dev/null &
INTRO_PID=$!
wait_for_frame_loop
focus_window
escape_and_expect_success

out="$WORK/stdout"
grep -q $'\e' "$out" && fail "escape codes on a dumb terminal"
grep -qF "Hmm.. We need swapper!" "$out" || fail "no headline"
echo "ok"
