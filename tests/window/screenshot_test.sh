# Ctrl+F5 in the window saves the frame shown as a 320x200 indexed PNG in the current folder,
# under the first numbered name no file has (an existing one is left alone), and says so in one
# line. The picture is the frame shown: below the stars, whose places depend on the time of day,
# it is to the pixel and the colour the capture's dump of the same moment (the frame log names
# the retrace wait whose screen the window showed). The show goes on, and ESC still ends it.
source "$(dirname "$0")/xvfb_session.sh"
BUILD=$PWD

mkdir "$WORK/shots"
cd "$WORK/shots"
ln -s "$BUILD/boh_j.dat" .
echo "someone else's" >boh-intro-0001.png

INTRO_FRAME_LOG=$FRAME_LOG "$BUILD/boh-intro" >"$WORK/stdout" 2>"$WORK/stderr" &
INTRO_PID=$!
wait_for_frame_loop
focus_window
xdotool key ctrl+F5
for _ in $(seq 50); do
  [[ -s $WORK/stderr ]] && break
  sleep 0.1
done
escape_and_expect_success

[[ $(cat "$WORK/stderr") == "boh-intro: saved the frame shown as boh-intro-0002.png" ]] || fail "standard error: $(cat "$WORK/stderr")"
[[ $(cat boh-intro-0001.png) == "someone else's" ]] || fail "boh-intro-0001.png was overwritten"
[[ $(identify -format '%w %h %[png:IHDR.color-type-orig]' boh-intro-0002.png) == "320 200 3" ]] ||
  fail "not a 320x200 indexed PNG: $(identify boh-intro-0002.png)"

wait=$(awk '$2 == "screenshot" && $3 == "boh-intro-0002.png" { print $5 }' "$FRAME_LOG")
[[ -n $wait ]] || fail "the frame log does not name the screenshot's wait"
"$BUILD/boh-intro-capture" --dump "$wait" --until "$wait" --out "$WORK" >/dev/null 2>&1 || true
below_stars=(-crop 320x165+0+35 +repage)
convert boh-intro-0002.png "${below_stars[@]}" "$WORK/shot.png"
convert "$WORK/wait-$(printf %06d "$wait").png" "${below_stars[@]}" "$WORK/dump.png"
differing=$(compare -metric AE "$WORK/shot.png" "$WORK/dump.png" null: 2>&1) || true
[[ $differing == 0 ]] || fail "the screenshot differs from wait $wait's frame in $differing pixels"
echo "ok"
