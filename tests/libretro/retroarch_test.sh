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

source "$(dirname "$0")/retroarch_support.sh"

retroarch_config "$WORK/retroarch.cfg"
record_noon "$CAPTURE" 500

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
  expect_recorded "$name" "$shot" $((frames - 1)) "$log"
  echo "ok: $name, RetroArch's frame $((frames - 1)) is the recording's"
}

check opening 121 "$PICTURE"
check loop 520 "$PICTURE"
check no-content 520
