# The intro in its window: it plays, shows the picture 4:3 in a 960x720 window, and ESC in the
# frame loop ends it with status 0. Keeps a screenshot of the loop as window-loop.png.
source "$(dirname "$0")/xvfb_session.sh"

INTRO_FRAME_LOG=$FRAME_LOG ./boh-intro >"$WORK/stdout" &
INTRO_PID=$!
wait_for_frame_loop
focus_window

geometry=$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ { print $2 }')
[[ $geometry == 960x720 ]] || fail "window is $geometry, not 960x720"

xwd -root -silent | convert xwd:- window-loop.png
# The window sits centred on the 1280x1024 screen; its picture must not be black.
mean=$(convert window-loop.png -crop 960x720+160+152 +repage -format '%[fx:mean]' info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }' || fail "the window shows no picture (mean level $mean)"

escape_and_expect_success
grep -q "Hmm.. We need swapper!" "$WORK/stdout" || fail "no closing screen on standard output"
echo "ok"
