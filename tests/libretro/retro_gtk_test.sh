#!/usr/bin/env bash
# The installed core in retro-gtk, the libretro library of GNOME Games (Debian's gir1.2-retro-1,
# from Python): `cmake --install` into a fresh prefix puts the descriptor boh_intro.libretro
# beside the core, retro-gtk finds it there as GNOME Games does, and the core plays without
# content, finding its installed picture by itself; its frame of refresh 599 is, pixel for pixel,
# the capture tool's lossless recording's frame 599.
#
#   retro_gtk_test.sh BUILD_DIR CAPTURE
set -euo pipefail
build=$(cd "$1" && pwd)
capture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

python=/usr/bin/python3  # Debian's, which python3-gi belongs to
"$python" -c 'import gi; gi.require_version("Retro", "1")' 2>/dev/null ||
  fail "no retro-gtk for Python (Debian packages python3-gi and gir1.2-retro-1)"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"
cores=$work/prefix/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libretro
[[ -f $cores/boh_intro.libretro ]] || fail "no boh_intro.libretro beside the core: $(ls "$cores")"

# The recording at noon: its frame k is the core's k-th frame (counting from 0).
mkdir "$work/capture"
cp "$build/boh_j.dat" "$work/capture/"
status=0
(cd "$work/capture" && timeout -k 5 60 "$capture" --time 12:00:00.00 --until 600 --record noon.mkv) \
  >"$work/capture/log" 2>&1 || status=$?
[[ $status -eq 124 ]] || fail "boh-intro-capture ended with status $status: $(cat "$work/capture/log")"
timeout -k 5 60 ffmpeg -nostdin -v error -i "$work/capture/noon.mkv" -vf "select='eq(n,599)'" -fps_mode passthrough \
  -frames:v 1 -f rawvideo -pix_fmt rgb24 - >"$work/recorded.rgb"
[[ $(stat -c %s "$work/recorded.rgb") -eq 192000 ]] || fail "the recording has no 320x200 frame 599"

# Only the installed tree's folder for retro-gtk to look in; no system folder with the picture.
size=$(cd / && HOME=$work/home LIBRETRO_PLUGIN_PATH=$cores timeout -k 5 120 \
  "$python" "$(dirname "$0")/retro_gtk_play.py" 600 "$work/played.rgb" 2>"$work/play.log") ||
  fail "retro-gtk did not play the core: $(cat "$work/play.log")"
[[ $size == 320x200 ]] || fail "retro-gtk's frame 599 is $size, not 320x200"
if ! cmp -s "$work/played.rgb" "$work/recorded.rgb"; then
  differing=$({ cmp -l "$work/played.rgb" "$work/recorded.rgb" || true; } | awk '{ pixel[int(($1 - 1) / 3)] = 1 } END { print length(pixel) }')
  fail "retro-gtk's frame 599 differs from the recording's in $differing of 64000 pixels"
fi
echo "ok: retro-gtk found the installed core by its descriptor, and its frame 599 is the recording's"
