# The default window, a resized one with bars at its sides, and the default one after Alt+Enter to
# full screen and back (this X server has no window manager), show the frame exactly: sampled at
# the centre of each screen pixel, the band of still artwork below the stars (screen rows 36-104,
# which hold still in the frame loop) is, to the pixel and the colour, what boh-intro-capture dumps
# for a loop frame.
source "$(dirname "$0")/xvfb_session.sh"
set -m  # intro in a group of its own, so that SIGINT ends it as Ctrl-C would

BAND=(-crop 320x69+0+36 +repage)

# shoot SIZE FILE: the band, as 320 pixels a row, from intro in a window of SIZE (empty: the default;
# "toggled": the default after full screen and back).
shoot() {
  rm -f "$FRAME_LOG"
  INTRO_FRAME_LOG=$FRAME_LOG ./boh-intro >/dev/null &
  INTRO_PID=$!
  wait_for_frame_loop
  local window width height
  window=$(xdotool search --sync --name "BOH intro" | head -n1)
  local expected=$1
  if [[ $1 == toggled ]]; then
    xdotool windowfocus --sync "$window"
    for _ in 1 2; do
      xdotool keydown alt keydown Return
      sleep 0.1
      xdotool keyup Return keyup alt
      sleep 0.7
    done
    expected=960x720
  elif [[ -n $1 ]]; then
    xdotool windowsize --sync "$window" "${1%x*}" "${1#*x}"
    sleep 0.5  # a few frames drawn at the new size
  fi
  read -r width height < <(xdotool getwindowgeometry "$window" | awk -F'[ x]+' '/Geometry/ { print $3, $4 }')
  [[ -z $expected || ${width}x$height == "$expected" ]] || fail "window is ${width}x$height, not $expected"
  # The largest 4:3 area that fits, centred.
  local w=$width h=$((width * 3 / 4))
  if ((h > height)); then h=$height w=$((height * 4 / 3)); fi
  xwd -id "$window" -silent |
    convert xwd:- -crop "${w}x$h+$(((width - w) / 2))+$(((height - h) / 2))" +repage -sample '320x200!' \
      "${BAND[@]}" "$WORK/$2"
  kill -INT "$INTRO_PID"
  wait "$INTRO_PID" 2>/dev/null || true
  INTRO_PID=""
}

./boh-intro-capture --dump 600 --until 600 --out "$WORK" >/dev/null 2>&1 || true
convert "$WORK/wait-000600.png" "${BAND[@]}" "$WORK/dump.png"
mean=$(convert "$WORK/dump.png" -format '%[fx:mean]' info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }' || fail "no picture in the band (mean level $mean)"

for size in "" 1000x700 toggled; do
  shoot "$size" window.png
  differing=$(compare -metric AE "$WORK/window.png" "$WORK/dump.png" null: 2>&1) || true
  [[ $differing == 0 ]] || fail "the ${size:-default} window differs from the frame in $differing pixels"
done
echo "ok"
