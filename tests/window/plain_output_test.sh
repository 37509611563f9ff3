# Standard output to a file: the closing screen as 25 plain UTF-8 lines, no escape codes.
source "$(dirname "$0")/xvfb_session.sh"

INTRO_FRAME_LOG=$FRAME_LOG ./boh-intro >"$WORK/stdout" &
INTRO_PID=$!
wait_for_frame_loop
focus_window
escape_and_expect_success

out="$WORK/stdout"
lines=$(wc -l <"$out")
[[ $lines -eq 25 ]] || fail "$lines lines, not 25"
grep -q $'\e' "$out" && fail "escape codes in a file"
[[ $(sed -n 18p "$out") == *"Hmm.. We need swapper!"* ]] || fail "no headline on line 18"
echo "ok"
