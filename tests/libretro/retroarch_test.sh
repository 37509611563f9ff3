#!/usr/bin/env bash
# The core in RetroArch itself (Debian's, 1.14), under a private Xvfb: RetroArch's own screenshot
# at the end of --max-frames is, pixel for pixel, the capture tool's lossless recording's frame of
# the same refresh. Once early in the opening (the logo's wave) and once in the loop (stars, dots,
# scroller), with the picture loaded as content; and once with no content, the picture found in
# RetroArch's system folder.
#
#   retroarch_test.sh CORE CAPTURE PICTURE
#
# On a mismatch the two frames and RetroArch's log are kept in retroarch-mismatch/ in the current
# folder.
set -euo pipefail

CORE=$1
CAPTURE=$2
PICTURE=$3

source "$(dirname "$0")/../support/private_xvfb.sh"

command -v retroarch >/dev/null || fail "no retroarch program (Debian package retroarch)"
command -v dbus-run-session >/dev/null || fail "no dbus-run-session (Debian package dbus)"

# A copy of the core alone in a folder, so that without content the picture can come from nowhere
# but the system folder (the build folder holds one beside the built core).
mkdir -p "$WORK/core" "$WORK/system" "$WORK/home" "$WORK/config" "$WORK/runtime" "$WORK/capture" "$WORK/shots"
chmod 700 "$WORK/runtime"
cp "$CORE" "$WORK/core/"
LONE_CORE="$WORK/core/$(basename "$CORE")"
cp "$PICTURE" "$WORK/system/boh_j.dat"

# RetroArch keeps its folders, saves and playlists under HOME and XDG_CONFIG_HOME: private ones.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime"
unset WAYLAND_DISPLAY

# Video: "gl", RetroArch's usual driver on Linux. Xvfb has no GPU, and Mesa's llvmpipe renders GL
# on the CPU through Xvfb's GLX (LIBGL_ALWAYS_SOFTWARE says so outright even where a GPU is). The
# driver draws the window only: with video_gpu_screenshot off the screenshot is the frame the core
# handed, 320x200 as it came, not the window read back, so no scaling enters the comparison.
# Debian's RetroArch aborts at start without a session bus where libgamemode0 (which it
# recommends) is installed, GameMode on or off (a D-Bus assertion in its GameMode code): hence
# dbus-run-session, and GameMode off. No sound (the core has none), no menu (menu driver "null",
# which RetroArch logs as "Unable to init menu driver" and runs the core on), no notifications,
# no pause when the window is not focused (there is no window manager), no vsync to wait for,
# no saved state loaded or saved, nothing written back.
export LIBGL_ALWAYS_SOFTWARE=1
cat >"$WORK/retroarch.cfg" <<EOF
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
gamemode_enable = "false"
pause_nonactive = "false"
suspend_screensaver_enable = "false"
savestate_auto_load = "false"
savestate_auto_save = "false"
history_list_enable = "false"
config_save_on_exit = "false"
global_core_options = "true"
core_options_path = "$WORK/core-options.cfg"
system_directory = "$WORK/system"
screenshot_directory = "$WORK/shots"
EOF
# The start time fixed, so that the stars are the recording's.
echo 'boh_intro_start_time = "12:00:00.00"' >"$WORK/core-options.cfg"

start_xvfb

# The capture tool's recording at noon, past wait 500: 528 refreshes, its frame k the refresh the
# core's call k of retro_run hands (counting from 0). Lossless (FFV1).
cp "$PICTURE" "$WORK/capture/boh_j.dat"
status=0
(cd "$WORK/capture" && timeout -k 5 60 "$CAPTURE" --time 12:00:00.00 --until 500 --record noon.mkv) \
  >"$WORK/capture/log" 2>&1 || status=$?
[[ $status -eq 124 ]] || fail "boh-intro-capture ended with status $status, not 124: $(cat "$WORK/capture/log")"

# rgb FILE [K]: frame K of a recording (or the one picture of a PNG) as raw RGB on standard output.
rgb() {
  local select=()
  [[ $# -gt 1 ]] && select=(-vf "select='eq(n,$2)'" -fps_mode passthrough -frames:v 1)
  timeout -k 5 60 ffmpeg -nostdin -v error -i "$1" "${select[@]}" -f rawvideo -pix_fmt rgb24 -
}

# check NAME N [CONTENT]: RetroArch runs the core N frames, the content CONTENT loaded or none,
# and its screenshot must be the recording's frame N-1.
#
# The numbering: --max-frames N ends the run once the video driver has been handed N frames, that
# is after N calls of retro_run, and --max-frames-ss then saves the last frame handed, that of call
# N-1 counting from 0, which is the recording's frame N-1. Found so in RetroArch 1.14: for N = 520
# the screenshot is frame 519 exactly, and differs from frames 518 and 520 (in 374 and 184 bytes
# of RGB); for N = 121 it is frame 120, and frames 119 and 121 differ from it too.
check() {
  local name=$1 frames=$2 content=("${@:3}")
  local shot="$WORK/$name.png" log="$WORK/$name.log" status=0
  timeout -k 5 60 dbus-run-session -- retroarch --config "$WORK/retroarch.cfg" --verbose \
    -L "$LONE_CORE" "${content[@]}" --max-frames "$frames" --max-frames-ss --max-frames-ss-path "$shot" \
    </dev/null >"$log" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "$name: RetroArch ended with status $status$([[ $status -eq 124 ]] && echo " (timed out)"); its log: $(tail -n 30 "$log")"
  [[ -s $shot ]] || fail "$name: RetroArch saved no screenshot; its log: $(tail -n 30 "$log")"

  local size
  size=$(timeout 30 ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x "$shot")
  rgb "$shot" >"$WORK/$name.shot.rgb"
  rgb "$WORK/capture/noon.mkv" $((frames - 1)) >"$WORK/$name.recorded.rgb"
  [[ $(stat -c %s "$WORK/$name.recorded.rgb") -eq 192000 ]] || fail "$name: the recording has no 320x200 frame $((frames - 1))"
  if [[ $size != 320x200 ]] || ! cmp -s "$WORK/$name.shot.rgb" "$WORK/$name.recorded.rgb"; then
    local kept=$PWD/retroarch-mismatch differing=""
    mkdir -p "$kept"
    cp "$shot" "$kept/$name-retroarch.png"
    cp "$log" "$kept/$name-retroarch.log"
    timeout -k 5 60 ffmpeg -nostdin -v error -y -i "$WORK/capture/noon.mkv" -vf "select='eq(n,$((frames - 1)))'" \
      -fps_mode passthrough -frames:v 1 "$kept/$name-recorded.png" || true
    if [[ $size == 320x200 ]]; then
      differing=$({ cmp -l "$WORK/$name.shot.rgb" "$WORK/$name.recorded.rgb" || true; } | awk '{ pixel[int(($1 - 1) / 3)] = 1 } END { print length(pixel) }')
      fail "$name: RetroArch's screenshot after $frames frames differs from the recording's frame $((frames - 1)) in $differing of 64000 pixels; both kept in $kept"
    fi
    fail "$name: RetroArch's screenshot is $size, not 320x200; kept in $kept"
  fi
  echo "ok: $name, RetroArch's frame $((frames - 1)) is the recording's"
}

check opening 121 "$PICTURE"
check loop 520 "$PICTURE"
check no-content 520
