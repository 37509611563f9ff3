# The two ways the window can draw, through an image shared with the X server and through SDL's
# window surface, show the same picture to the pixel: in the default window, and in a resized
# one with bars at its sides. The artwork below the stars (screen rows 36-104) holds still in
# the frame loop, so the two can be compared there.
source "$(dirname "$0")/xvfb_session.sh"

# shoot OUTPUT SIZE FILE: the window's band of still artwork, from boh-intro drawing through OUTPUT
# in a window of SIZE (empty: the default).
shoot() {
  rm -f "$FRAME_LOG"
  INTRO_WINDOW_OUTPUT=$1 INTRO_FRAME_LOG=$FRAME_LOG ./boh-intro >/dev/null &
  INTRO_PID=$!
  wait_for_frame_loop
  local window width height
  window=$(xdotool search --sync --name "BOH intro" | head -n1)
  if [[ -n $2 ]]; then
    xdotool windowsize --sync "$window" "${2%x*}" "${2#*x}"
    sleep 0.5  # a few frames drawn at the new size
  fi
  read -r width height < <(xdotool getwindowgeometry "$window" | awk -F'[ x]+' '/Geometry/ { print $3, $4 }')
  [[ -z $2 || ${width}x$height == "$2" ]] || fail "window is ${width}x$height, not $2"
  # The band's rows, a row inside it at either end (the picture is the window's full height).
  local top=$((height * 36 / 200 + 1)) bottom=$((height * 104 / 200 - 1))
  xwd -id "$window" -silent | convert xwd:- -crop "${width}x$((bottom - top))+0+$top" +repage "$WORK/$3"
  kill -INT "$INTRO_PID"
  wait "$INTRO_PID" 2>/dev/null || true
  INTRO_PID=""
}

for size in "" 1000x700; do
  shoot shared "$size" shared.png
  shoot surface "$size" surface.png
  mean=$(convert "$WORK/shared.png" -format '%[fx:mean]' info:)
  awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }' || fail "no picture in the band (mean level $mean)"
  differing=$(compare -metric AE "$WORK/shared.png" "$WORK/surface.png" null: 2>&1) || true
  [[ $differing == 0 ]] || fail "the two outputs differ in $differing pixels (window ${size:-default})"
done
echo "ok"
