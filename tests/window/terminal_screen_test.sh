# The intro started from a terminal: after ESC the window closes and the closing screen is drawn
# into the terminal in the VGA's colours, with its block characters.
source "$(dirname "$0")/xvfb_session.sh"

# script(1) gives boh-intro a pseudo-terminal as standard output and returns its exit status.
# A terminal that takes colours, whatever the terminal this test itself runs in says of itself.
INTRO_FRAME_LOG=$FRAME_LOG TERM=xterm-256color script -qfec ./boh-intro /dev/null >"$WORK/stdout" </dev/null &
INTRO_PID=$!
wait_for_frame_loop
focus_window
escape_and_expect_success

out="$WORK/stdout"
grep -qF $'\e[2J' "$out" || fail "the terminal is not cleared"
grep -qF "Hmm.. We need swapper!" "$out" || fail "no headline"
grep -qF '48;2;0;0;170' "$out" || fail "no blue background (attribute 31)"
grep -qF '38;2;255;255;255' "$out" || fail "no bright white text (attribute 31)"
grep -qF '38;2;85;85;85' "$out" || fail "no dark grey text (attribute 8)"
grep -qF $'\e[24;1H' "$out" || fail "the cursor is not put on row 24"

# Rows from the clear on, one a line; rows 19-23 are the contact block, each with block characters.
screen=$(awk 'BEGIN { RS = "\n" } { sub(/\r+$/, "") } /\x1b\[2J/ { n = 0 } { rows[++n] = $0 } END { for (i = 1; i <= n; ++i) print rows[i] }' "$out")
blocks=$(sed -n '19,23p' <<<"$screen" | grep -c -e '█' -e '▄' -e '▀' || true)
[[ $blocks -eq 5 ]] || fail "$blocks of the rows 19-23 hold block characters, not 5"
echo "ok"
