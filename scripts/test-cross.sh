#!/usr/bin/env bash
# Holds a cross build (scripts/build-cross.sh ARCH, in build-cross/ARCH) against the x86-64
# build in build/ (./test.sh's first part, or scripts/setup.sh test, makes it), under qemu-user:
#   - the libretro core played by the test frontend retro_player: every frame, the log and the
#     status those of build/tests/libretro/retro_player on build/boh_intro_libretro.so, over the
#     opening, the loop and the closing screen, with the picture from the system folder and as
#     content, and after a saved state is restored (the state's bytes too);
#   - arm64 and armhf: boh-intro-capture's screen dumps, trace, end files, standard output and
#     status byte for byte, and a lossless recording's every encoded frame and its time;
#   - arm64 and armhf: the Debian package's architecture and dependencies, and the core's zip.
#
#   scripts/test-cross.sh ARCH
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
arch=${1:-}
native=$root/build
cross=$root/build-cross/$arch
source scripts/cross-packages.sh
cross_architecture "$arch" || { echo "usage: scripts/test-cross.sh arm64|armhf|s390x" >&2; exit 2; }
[[ -x $native/tests/libretro/retro_player && -f $native/boh_intro_libretro.so && -f $native/vga_font.bin ]] ||
  { echo "no x86-64 build in build/: run ./test.sh (or scripts/setup.sh test) first" >&2; exit 1; }
[[ -x $cross/tests/libretro/retro_player && -f $cross/boh_intro_libretro.so ]] ||
  { echo "no $arch build in build-cross/$arch: run scripts/build-cross.sh $arch first" >&2; exit 1; }

# The cross build's programs, under qemu-user as its toolchain file runs them.
emulated() { "$CROSS_QEMU" "${CROSS_QEMU_ARGS[@]}" "$@"; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $arch: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $arch: $*"; }

# The picture and the font each build made are the same to the byte.
for data in boh_j.dat vga_font.bin; do
  [[ -f $cross/$data ]] || continue
  cmp -s "$native/$data" "$cross/$data" && pass "$data is x86-64's" || fail "$data differs from build/$data"
done

# --- The core -------------------------------------------------------------------------------------
# frame_sizes FILE: the frames' sizes in retro_player's file, as "320x200 x520, 720x400 x40".
frame_sizes() {
  python3 -c '
import sys
data, at, runs = open(sys.argv[1], "rb").read(), 0, []
while at < len(data):
    w, h = data[at] | data[at + 1] << 8, data[at + 2] | data[at + 3] << 8
    size = "%dx%d" % (w, h)
    if runs and runs[-1][0] == size: runs[-1][1] += 1
    else: runs.append([size, 1])
    at += 4 + w * h * 3
print(", ".join("%s x%d" % (s, n) for s, n in runs))' "$1"
}
# core_case NAME ARGS...: retro_player on each build's core in a folder of its own with a system
# folder holding the picture and the font; the frames, the state, the log and the status compared.
core_case() {
  local case=$1 side
  shift
  for side in x86-64 cross; do
    mkdir -p "$WORK/core/$case/$side/system"
    cp "$native/boh_j.dat" "$native/vga_font.bin" "$WORK/core/$case/$side/system/"
  done
  local code l=$WORK/core/$case/x86-64 c=$WORK/core/$case/cross
  (cd "$l" && "$native/tests/libretro/retro_player" "$native/boh_intro_libretro.so" "$@" --out frames.bin 2>log) &&
    code=0 || code=$?
  echo "$code" >"$l/status"
  (cd "$c" && emulated "$cross/tests/libretro/retro_player" "$cross/boh_intro_libretro.so" "$@" --out frames.bin 2>log) &&
    code=0 || code=$?
  echo "$code" >"$c/status"
  CORE_FRAMES=$(frame_sizes "$c/frames.bin")
  if [[ $(cat "$l/status") != 0 ]]; then
    fail "core $case: x86-64's retro_player ended with $(cat "$l/status"): $(head -c 600 "$l/log")"
  elif diff -r "$l" "$c" >"$WORK/core/$case.diff"; then
    pass "core $case: status $(cat "$c/status"), the same frames ($CORE_FRAMES)$([[ -f $c/state.bin ]] && echo ' and state')"
  else
    fail "core $case differs from x86-64's: frames $(frame_sizes "$l/frames.bin") and $CORE_FRAMES; $(head -c 600 "$WORK/core/$case.diff")"
  fi
  rm -f "$l/frames.bin" "$c/frames.bin"
}
echo "=== $arch: the libretro core against x86-64's"
# The opening, the loop from wait 446 on, Start at frame 700 (held two frames: one press) and the
# closing screen in the VGA font: 320x200 frames, then 720x400 ones.
show=(--time 12:00:00.00 --frames 760 --press 700:start --press 701:start)
core_case system --system system "${show[@]}"
[[ $CORE_FRAMES =~ ^320x200\ x[0-9]+,\ 720x400\ x[0-9]+$ ]] || fail "core system: the frames are $CORE_FRAMES"
core_case content --system system --content system/boh_j.dat --time 23:59:59.99 --frames 500
# A state saved in the opening and one in the loop, each restored later: the frames after it
# once more, and the saved state's bytes the same as x86-64's.
core_case restored-opening --system system "${show[@]}" --save-at 200:state.bin --restore-at 600:state.bin
core_case restored-loop --system system "${show[@]}" --save-at 520:state.bin --restore-at 740:state.bin

# --- The capture tool -----------------------------------------------------------------------------
if ((CROSS_FULL)); then
  echo "=== $arch: boh-intro-capture against x86-64's"
  # capture_case NAME ARGS...: both tools in folders of their own, beside the picture and the
  # font; every file they write, their standard output and error and status compared.
  capture_case() {
    local case=$1 side code
    shift
    for side in x86-64 cross; do
      mkdir -p "$WORK/cap/$case/$side"
      cp "$native/boh_j.dat" "$native/vga_font.bin" "$WORK/cap/$case/$side/"
    done
    (cd "$WORK/cap/$case/x86-64" && "$native/boh-intro-capture" "$@" >stdout 2>stderr) && code=0 || code=$?
    echo "$code" >"$WORK/cap/$case/x86-64/status"
    (cd "$WORK/cap/$case/cross" && emulated "$cross/boh-intro-capture" "$@" >stdout 2>stderr) && code=0 || code=$?
    echo "$code" >"$WORK/cap/$case/cross/status"
  }
  # Each case with the status x86-64's run ends with, so that two runs that fail alike fail.
  while IFS='|' read -r case status args; do
    [[ -n $case ]] || continue
    # shellcheck disable=SC2086
    capture_case "$case" $args
    if [[ $(cat "$WORK/cap/$case/x86-64/status") != "$status" ]]; then
      fail "capture $case: x86-64's run ended with $(cat "$WORK/cap/$case/x86-64/status"), not $status"
    elif diff -r "$WORK/cap/$case/x86-64" "$WORK/cap/$case/cross" >"$WORK/cap/$case.diff"; then
      pass "capture $case: $(find "$WORK/cap/$case/cross" -type f | wc -l) files the same (status $(cat "$WORK/cap/$case/cross/status"))"
    else
      fail "capture $case differs: $(head -c 600 "$WORK/cap/$case.diff")"
    fi
  done <<'CASES'
dumps-trace-esc|0|--time 12:34:56.78 --dump 1,300,445-447,600-602 --esc 700 --trace trace.txt --out out
break|255|--time 23:59:59.99 --key 520:break --dump 519-520 --out .
keys|0|--time 08:00:00.00 --key 460:tap:space --key 470:down:a --key 475:up:a --esc 800 --trace t.txt
CASES
  # The lossless recording, to ESC and through the closing screen. Matroska gives each file a
  # random identity (two x86-64 runs differ there alone), so the recording is held frame by
  # frame: each encoded frame's bytes, time and length, and the stream's header, in
  # ffmpeg's framemd5 of the packets as they are; then every frame decoded.
  for look in sharp vga; do
    capture_case "record-$look" --time 12:00:00.00 --esc 520 --record r.mkv --record-size 640x480 --record-look "$look"
    l=$WORK/cap/record-$look/x86-64 c=$WORK/cap/record-$look/cross
    packets() { ffmpeg -v error -i "$1" -c copy -f framemd5 - | grep -v '^#software'; }
    pictures() { ffmpeg -v error -i "$1" -f framemd5 - | grep -v '^#software'; }
    if [[ -s $c/r.mkv && $(cat "$l/status") == 0 && $(cat "$c/status") == 0 ]] && cmp -s "$l/stdout" "$c/stdout" &&
      cmp -s "$l/stderr" "$c/stderr" && [[ $(stat -c %s "$l/r.mkv") == $(stat -c %s "$c/r.mkv") ]] &&
      [[ $(packets "$l/r.mkv") == "$(packets "$c/r.mkv")" ]] && [[ $(pictures "$l/r.mkv") == "$(pictures "$c/r.mkv")" ]]; then
      pass "record $look .mkv: $(packets "$c/r.mkv" | grep -vc '^#') encoded frames and their pictures the same"
    else
      fail "record $look .mkv differs from x86-64's"
    fi
  done
fi

# --- The package and the zip ----------------------------------------------------------------------
if ((CROSS_FULL)); then
  echo "=== $arch: the Debian package and the core's zip"
  deb=$(ls "$cross"/boh-intro_*_"$arch".deb)
  info=$(dpkg-deb -I "$deb")
  [[ $(dpkg-deb -f "$deb" Architecture) == "$arch" ]] && pass "$(basename "$deb") is for $arch" || fail "$deb: $info"
  depends=$(dpkg-deb -f "$deb" Depends)
  missing=""
  for library in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16 libavcodec59 libavformat59 libswscale6; do
    grep -q "$library" <<<"$depends" || missing+=" $library"
  done
  [[ -z $missing ]] && pass "the package depends on $depends" || fail "the package's dependencies lack$missing: $depends"
  dpkg-deb -x "$deb" "$WORK/deb"
  for program in boh-intro boh-intro-capture; do
    [[ $(file -b "$WORK/deb/usr/bin/$program") == *"$(file -b "$cross/$program" | cut -d, -f1-2)"*stripped* &&
      $(file -b "$WORK/deb/usr/bin/$program") != *"not stripped"* ]] &&
      pass "the package's $program is a stripped $arch program" || fail "the package's $program: $(file -b "$WORK/deb/usr/bin/$program")"
  done
  zip=$(ls "$cross"/boh-intro-*-libretro-"$arch".zip)
  unzip -q "$zip" -d "$WORK/zip"
  dist=$(ls -d "$WORK"/zip/*)
  listed=$(cd "$dist" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
  [[ $listed == "README.txt boh_intro_libretro.info boh_intro_libretro.so boh_j.dat vga_font.bin " ]] &&
    pass "the zip holds $listed" || fail "the zip holds $listed"
  for data in boh_j.dat vga_font.bin; do cmp -s "$native/$data" "$dist/$data" || fail "the zip's $data differs"; done
  grep -q "GNU C library [0-9.]* or newer" "$dist/README.txt" || fail "README.txt names no C library"
  # The zip's core, from a folder of its own with the picture and the font beside it.
  mkdir -p "$WORK/zipped/system"
  (cd "$WORK/zipped" && emulated "$cross/tests/libretro/retro_player" "$dist/boh_intro_libretro.so" --system "$dist" \
    --time 12:00:00.00 --frames 760 --press 700:start --press 701:start --out frames.bin 2>log) || fail "the zip's core: $(cat "$WORK/zipped/log")"
  [[ $(frame_sizes "$WORK/zipped/frames.bin") =~ ^320x200\ x[0-9]+,\ 720x400\ x[0-9]+$ ]] &&
    pass "the zip's core plays the show and its closing screen from the files beside it" ||
    fail "the zip's core: frames $(frame_sizes "$WORK/zipped/frames.bin"), $(cat "$WORK/zipped/log")"
fi

if ((failures)); then
  echo "$arch: $failures checks failed" >&2
  exit 1
fi
echo "$arch: all checks passed"
