# Sourced by the tests that run the core in Debian's RetroArch (1.14) under a private Xvfb: the
# folders and settings RetroArch is given, the capture tool's lossless recording at noon that
# its frames are held against, and the comparison of a screenshot with a recorded frame.
#
# Sourcing it with CORE and PICTURE set makes $WORK/core (a copy of the core alone, with its
# information file where there is one beside it), $WORK/system (the picture as boh_j.dat, and
# FONT there when it is set) and private HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR, and starts
# Xvfb.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../support/private_xvfb.sh"

command -v retroarch >/dev/null || fail "no retroarch program (Debian package retroarch)"
command -v dbus-run-session >/dev/null || fail "no dbus-run-session (Debian package dbus)"

# A copy of the core alone in a folder, so that without content the picture can come from nowhere
# but the system folder (the build folder holds one beside the built core). Its information file
# goes with it, and the folder is RetroArch's cores and info folder, as for an installed core:
# RetroArch reads the core's saved-state support from that file, and refuses run-ahead to a core
# without "deterministic" there or without the file in its info folder.
mkdir -p "$WORK/core" "$WORK/system" "$WORK/home" "$WORK/config" "$WORK/runtime" "$WORK/capture" \
  "$WORK/shots" "$WORK/states"
chmod 700 "$WORK/runtime"
cp "$CORE" "$WORK/core/"
LONE_CORE="$WORK/core/$(basename "$CORE")"
if [[ -f ${CORE%.*}.info ]]; then cp "${CORE%.*}.info" "$WORK/core/"; fi
cp "$PICTURE" "$WORK/system/boh_j.dat"
if [[ -n ${FONT:-} ]]; then cp "$FONT" "$WORK/system/vga_font.bin"; fi

# RetroArch keeps its folders, saves and playlists under HOME and XDG_CONFIG_HOME: private ones.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime"
unset WAYLAND_DISPLAY

# retroarch_config FILE [LINE...]: RetroArch's settings for these tests, each LINE ("key = value")
# in place of the setting of its key (RetroArch takes the first of two lines with the same key).
#
# Video: "gl", RetroArch's usual driver on Linux. Xvfb has no GPU, and Mesa's llvmpipe renders GL
# on the CPU through Xvfb's GLX (LIBGL_ALWAYS_SOFTWARE says so outright even where a GPU is). The
# driver draws the window only: with video_gpu_screenshot off the screenshot is the frame the core
# handed, as it came, not the window read back, so no scaling enters the comparison. Debian's
# RetroArch aborts at start without a session bus where libgamemode0 (which it recommends) is
# installed, GameMode on or off (a D-Bus assertion in its GameMode code): hence dbus-run-session,
# and GameMode off. No sound (the core has none), no menu (menu driver "null", which RetroArch
# logs as "Unable to init menu driver" and runs the core on), no notifications, no pause when the
# window is not focused (there is no window manager), no vsync to wait for, no saved state loaded
# or saved unless the LINEs say so, nothing written back. The X input driver, whose keys xdotool
# can press.
export LIBGL_ALWAYS_SOFTWARE=1
retroarch_config() {
  local file=$1 line
  shift
  cat >"$file.base" <<EOF
video_driver = "gl"
video_gpu_screenshot = "false"
video_vsync = "false"
video_fullscreen = "false"
video_shader_enable = "false"
video_font_enable = "false"
menu_enable_widgets = "false"
menu_driver = "null"
audio_enable = "false"
audio_driver = "null"
midi_driver = "null"
input_driver = "x"
gamemode_enable = "false"
pause_nonactive = "false"
suspend_screensaver_enable = "false"
savestate_auto_load = "false"
savestate_auto_save = "false"
history_list_enable = "false"
config_save_on_exit = "false"
global_core_options = "true"
core_options_path = "$WORK/core-options.cfg"
libretro_directory = "$WORK/core"
libretro_info_path = "$WORK/core"
system_directory = "$WORK/system"
screenshot_directory = "$WORK/shots"
savestate_directory = "$WORK/states"
EOF
  : >"$file"
  for line in "$@"; do
    grep -v "^${line%% *} = " "$file.base" >"$file.rest" || true
    mv "$file.rest" "$file.base"
    echo "$line" >>"$file"
  done
  cat "$file.base" >>"$file"
  rm "$file.base"
}
# The start time fixed, so that the stars are the recording's.
echo 'boh_intro_start_time = "12:00:00.00"' >"$WORK/core-options.cfg"

start_xvfb

# record_noon CAPTURE UNTIL: the capture tool's recording at noon, past wait UNTIL, in
# $WORK/capture/noon.mkv: UNTIL + 28 refreshes, its frame k the refresh the core's call k of
# retro_run hands (counting from 0). Lossless (FFV1).
record_noon() {
  local status=0
  cp "$PICTURE" "$WORK/capture/boh_j.dat"
  (cd "$WORK/capture" && timeout -k 5 60 "$1" --time 12:00:00.00 --until "$2" --record noon.mkv) \
    >"$WORK/capture/log" 2>&1 || status=$?
  [[ $status -eq 124 ]] || fail "boh-intro-capture ended with status $status, not 124: $(cat "$WORK/capture/log")"
}

# logged NAME TEXT: how many lines of the log of the run NAME ($WORK/NAME.log) hold TEXT.
logged() { grep -c -F -- "$2" "$WORK/$1.log" || true; }

# wait_for_log NAME PID TEXT SECONDS: until the log of the run NAME, under way as PID, holds
# TEXT; fails when it has not by then, or RetroArch has ended.
wait_for_log() {
  local tries=$(($4 * 50))
  while [[ $(logged "$1" "$3") -eq 0 ]]; do
    ((tries-- > 0)) || fail "$1: no \"$3\" in RetroArch's log after $4 s: $(tail -n 30 "$WORK/$1.log")"
    kill -0 "$2" 2>/dev/null || fail "$1: RetroArch ended before \"$3\" came: $(tail -n 30 "$WORK/$1.log")"
    sleep 0.02
  done
}

# rgb FILE [K]: frame K of a recording (or the one picture of a PNG) as raw RGB on standard output.
rgb() {
  local select=()
  [[ $# -gt 1 ]] && select=(-vf "select='eq(n,$2)'" -fps_mode passthrough -frames:v 1)
  timeout -k 5 60 ffmpeg -nostdin -v error -i "$1" "${select[@]}" -f rawvideo -pix_fmt rgb24 -
}

# expect_recorded NAME SHOT K LOG: the screenshot SHOT (of the run NAME, whose log is LOG) must be
# the recording's frame K, 320x200 pixel for pixel. On a mismatch the two frames and the log are
# kept in retroarch-mismatch/ in the current folder.
expect_recorded() {
  local name=$1 shot=$2 k=$3 log=$4
  [[ -s $shot ]] || fail "$name: RetroArch saved no screenshot; its log: $(tail -n 30 "$log")"
  local size
  size=$(timeout 30 ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x "$shot")
  rgb "$shot" >"$WORK/$name.shot.rgb"
  rgb "$WORK/capture/noon.mkv" "$k" >"$WORK/$name.recorded.rgb"
  [[ $(stat -c %s "$WORK/$name.recorded.rgb") -eq 192000 ]] || fail "$name: the recording has no 320x200 frame $k"
  if [[ $size != 320x200 ]] || ! cmp -s "$WORK/$name.shot.rgb" "$WORK/$name.recorded.rgb"; then
    local kept=$PWD/retroarch-mismatch differing=""
    mkdir -p "$kept"
    cp "$shot" "$kept/$name-retroarch.png"
    cp "$log" "$kept/$name-retroarch.log"
    timeout -k 5 60 ffmpeg -nostdin -v error -y -i "$WORK/capture/noon.mkv" -vf "select='eq(n,$k)'" \
      -fps_mode passthrough -frames:v 1 "$kept/$name-recorded.png" || true
    if [[ $size == 320x200 ]]; then
      differing=$({ cmp -l "$WORK/$name.shot.rgb" "$WORK/$name.recorded.rgb" || true; } | awk '{ pixel[int(($1 - 1) / 3)] = 1 } END { print length(pixel) }')
      fail "$name: RetroArch's screenshot differs from the recording's frame $k in $differing of 64000 pixels; both kept in $kept"
    fi
    fail "$name: RetroArch's screenshot is $size, not 320x200; kept in $kept"
  fi
}
