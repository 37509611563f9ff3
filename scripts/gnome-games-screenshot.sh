#!/usr/bin/env bash
# GNOME Games (Debian's gnome-games-app, 40) with the installed core, under a private Xvfb: the
# build is installed into a fresh prefix, GNOME Games is pointed at its libretro folder
# (LIBRETRO_PLUGIN_PATH, where retro-gtk looks for descriptors besides the system's), lists
# "BOH intro" among its games and plays it when clicked. Its library and the show are saved as
# docs/gnome-games-library.png and docs/gnome-games.png, to be looked at.
#
#   scripts/gnome-games-screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)

source scripts/packages.sh
ensure_packages gnome-games-app xvfb xdotool imagemagick dbus
source tests/support/private_xvfb.sh

cmake --install "$build" --prefix "$WORK/prefix" >"$WORK/install.log"
cores=$WORK/prefix/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libretro
[[ -f $cores/boh_intro.libretro ]] || fail "no boh_intro.libretro in $cores"

start_xvfb
mkdir -p "$WORK/home"
# A home of its own, settings in memory, the icon from the installed tree, GL on the CPU.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
export XDG_CACHE_HOME=$WORK/home/.cache XDG_DATA_DIRS=$WORK/prefix/share:/usr/share
export LIBRETRO_PLUGIN_PATH=$cores GSETTINGS_BACKEND=memory LIBGL_ALWAYS_SOFTWARE=1
dbus-run-session -- /usr/games/gnome-games >"$WORK/games.log" 2>&1 &
GAMES_PID=$!
STOP_MORE='kill $GAMES_PID 2>/dev/null || true; wait $GAMES_PID 2>/dev/null || true'

# The window, once it is mapped; the library shows the games it found.
window=""
for _ in $(seq 60); do
  window=$(xdotool search --onlyvisible --name '^Games$' 2>/dev/null | head -n1) && [[ -n $window ]] && break
  sleep 0.5
done
[[ -n $window ]] || fail "GNOME Games showed no window: $(tail -n 20 "$WORK/games.log")"
sleep 3
eval "$(xdotool getwindowgeometry --shell "$window")"
shot() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"; }
shot "$root/docs/gnome-games-library.png"

# The first game's tile, below the header bar and the notice about Tracker, starts the show;
# past some ten seconds it is in the loop, stars, dots and the scroller.
xdotool mousemove $((X + 166)) $((Y + 180)) click 1
sleep 12
grep -q 'boh_j.dat found in' "$WORK/games.log" || fail "the core found no picture: $(grep 'BOH intro' "$WORK/games.log")"
shot "$root/docs/gnome-games.png"
echo "docs/gnome-games-library.png and docs/gnome-games.png written; the core's log:"
grep 'BOH intro' "$WORK/games.log" | sed 's/^/  /'
