#!/usr/bin/env bash
# Tests the Windows build under Wine, as a user gets it: builds it and its zip
# (scripts/build-windows.sh, which runs the unit tests through ctest under Wine), unpacks the zip
# and holds the exes in it against the Linux build in build/ (./test.sh's first part makes it):
#   - the zip's contents, and the exes' and the libretro core's imports: Windows' own DLLs only;
#     the core exports the libretro API's functions, the same as build/boh_intro_libretro.so;
#   - boh-intro-capture.exe's dumps, trace, end files, standard output and status, byte for byte
#     those of build/boh-intro-capture for the same command line, and a recording of each format
#     frame for frame;
#   - boh_intro_libretro.dll played by the test frontend retro_player.exe: every frame, the log
#     and the status those of build/tests/libretro/retro_player on build/boh_intro_libretro.so,
#     with the picture as content, from the system folder, and missing; its saved states those
#     of the Linux core, byte for byte, and a Linux state played on the same;
#   - boh-intro.exe in a window under Xvfb: its size, the loop against the capture's dump, ESC,
#     the closing screen on its console, Ctrl+F5, a missing picture.
#
#   scripts/test-windows.sh
#
# Installs what it needs as the other scripts do. Wine's prefix is build-windows/wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
top=$root/build-windows
linux=$root/build

source scripts/packages.sh
ensure_packages wine64 xvfb xdotool x11-apps imagemagick ffmpeg binutils-mingw-w64-x86-64 unzip bsdutils

[[ -x $linux/boh-intro-capture && -f $linux/boh_j.dat && -f $linux/boh_intro_libretro.so &&
  -x $linux/tests/libretro/retro_player ]] ||
  { echo "no Linux build in build/: run ./test.sh (or scripts/setup.sh) first" >&2; exit 1; }

echo "=== Windows: build, unit tests under Wine, zip"
scripts/build-windows.sh

export WINEPREFIX=$top/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
version=$(sed -nE 's/^project\(boh-intro VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
name=boh-intro-$version-windows-x64

WORK=$(mktemp -d)
XVFB_PID=""
INTRO_PID=""
cleanup() {
  if [[ -n $INTRO_PID ]]; then kill -KILL "$INTRO_PID" 2>/dev/null || true; fi
  if [[ -n $XVFB_PID ]]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# --- The zip ----------------------------------------------------------------------------------
echo "=== Windows: the zip"
unzip -q "$top/$name.zip" -d "$WORK/zip"
dist=$WORK/zip/$name
expected="README.txt boh-intro-capture.exe boh-intro.exe boh_intro_libretro.dll boh_intro_libretro.info
boh_j.dat licences/CLI11-copyright.txt
licences/FFmpeg-COPYING.GPLv2.txt licences/FFmpeg-COPYING.LGPLv2.1.txt licences/FFmpeg-LICENSE.md
licences/MinGW-w64-runtime-copyright.txt licences/SDL2-LICENSE.txt licences/SOURCE-OFFER.txt
licences/THIRD-PARTY.txt licences/boh-intro-LICENSE.txt licences/libpng-LICENSE.txt
licences/libretro-LICENSE.txt licences/nlohmann-json-copyright.txt licences/x264-COPYING.txt
licences/zlib-copyright.txt source/boh-intro-$version-source.tar.gz vga_font.bin"
actual=$(cd "$dist" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[[ $actual == "$(tr '\n' ' ' <<<"$expected" | tr -s ' ' | sed 's/ *$/ /')" ]] &&
  pass "the zip holds the exes, the libretro core, the picture, README.txt, the licences and the source" ||
  fail "the zip holds: $actual"
for data in boh_j.dat vga_font.bin boh_intro_libretro.info; do
  cmp -s "$dist/$data" "$linux/$data" && pass "$data is the Linux build's" || fail "$data differs from build/$data"
done
for text in README.txt licences/THIRD-PARTY.txt licences/SOURCE-OFFER.txt; do
  lines=$(wc -l <"$dist/$text")
  crlf=$(grep -c $'\r$' "$dist/$text" || true)
  [[ $lines -gt 0 && $crlf -eq $lines ]] || fail "$text: $crlf of $lines lines end in CR LF"
done
pass "the texts have Windows line ends"
source_files=$(tar -tzf "$dist/source/boh-intro-$version-source.tar.gz")
grep -qx "boh-intro-$version/scripts/build-windows.sh" <<<"$source_files" &&
  pass "the source holds the build script" || fail "the source has no scripts/build-windows.sh"
# Windows' own DLLs, and the C run time every Windows has (msvcrt.dll).
allowed='^(advapi32|bcrypt|cfgmgr32|gdi32|imm32|kernel32|msvcrt|ole32|oleaut32|setupapi|shell32|user32|version|winmm|ws2_32|dinput8|dxgi|d3d9|d3d11|hid|shlwapi|crypt32|secur32)\.dll$'
for exe in boh-intro.exe boh-intro-capture.exe boh_intro_libretro.dll; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$dist/$exe" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
  others=$(grep -Ev "$allowed" <<<"$dlls" || true)
  [[ -z $others ]] && pass "$exe imports only $(tr '\n' ' ' <<<"$dlls")" || fail "$exe imports $others"
  x86_64-w64-mingw32-objdump -h "$dist/$exe" | grep -q '\.debug_' && fail "$exe is not stripped"
  echo "    $exe: $(stat -c %s "$dist/$exe") bytes"
done
# The core's face is the API's functions alone, the very ones the Linux core exports.
exports=$(x86_64-w64-mingw32-objdump -p "$dist/boh_intro_libretro.dll" |
  awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next } table && NF == 0 { table = 0 } table { print $NF }' | sort)
linux_exports=$(nm -D --defined-only "$linux/boh_intro_libretro.so" | awk '$2 == "T" { print $3 }' | sort)
[[ -n $exports && $exports == "$linux_exports" ]] &&
  pass "boh_intro_libretro.dll exports the $(wc -l <<<"$exports") functions of the API the Linux core does, nothing else" ||
  fail "boh_intro_libretro.dll exports: $(tr '\n' ' ' <<<"$exports")"

# --- The capture tool against Linux's -------------------------------------------------------------
echo "=== Windows: boh-intro-capture.exe against the Linux build"
# run_pair NAME ARGS...: both tools in folders of their own, every file they write, their
# standard output and error and status compared.
run_pair() {
  local case=$1
  shift
  mkdir -p "$WORK/cap/$case/linux" "$WORK/cap/$case/windows"
  local code
  (cd "$WORK/cap/$case/linux" && "$linux/boh-intro-capture" "$@" >stdout 2>stderr) && code=0 || code=$?
  echo "$code" >"$WORK/cap/$case/linux/status"
  (cd "$WORK/cap/$case/windows" && "$wine" "$dist/boh-intro-capture.exe" "$@" >stdout 2>stderr) && code=0 || code=$?
  echo "$code" >"$WORK/cap/$case/windows/status"
}
while IFS='|' read -r case args; do
  [[ -n $case ]] || continue
  # shellcheck disable=SC2086
  run_pair "$case" $args
  if diff -r "$WORK/cap/$case/linux" "$WORK/cap/$case/windows" >"$WORK/cap/$case.diff"; then
    pass "capture $case: $(ls "$WORK/cap/$case/windows" | wc -l) files the same (status $(cat "$WORK/cap/$case/windows/status"))"
  else
    fail "capture $case differs: $(head -c 600 "$WORK/cap/$case.diff")"
  fi
done <<'EOF'
dumps-trace-esc|--time 12:34:56.78 --dump 1,300,445-447,600-602 --esc 700 --trace trace.txt --out .
break|--time 23:59:59.99 --key 520:break --dump 519-520 --out .
until|--time 00:00:00.00 --until 450 --dump 449-450 --out out
keys|--time 08:00:00.00 --key 460:tap:space --key 470:down:a --key 475:up:a --esc 800 --trace t.txt
bad-line|--dump nonsense
EOF
for format in mkv mp4 gif apng; do
  run_pair "record-$format" --time 12:00:00.00 --esc 520 --record "r.$format" --record-size 640x400
  frames() { ffmpeg -v error -i "$1" -f framemd5 - | grep -v '^#'; }
  l=$WORK/cap/record-$format/linux w=$WORK/cap/record-$format/windows
  if [[ $(cat "$l/status") == "$(cat "$w/status")" ]] && cmp -s "$l/stdout" "$w/stdout" &&
    [[ -s $w/r.$format ]] && [[ $(frames "$l/r.$format") == "$(frames "$w/r.$format")" ]]; then
    pass "record .$format: $(frames "$w/r.$format" | wc -l) frames decode the same$(cmp -s "$l/r.$format" "$w/r.$format" && echo ', bytes too')"
  else
    fail "record .$format differs from Linux's"
  fi
done

# Names beyond the ANSI code page (Wine's is 1252 here, as on a western Windows) arrive as typed:
# the output folder, the trace and the recording under them, and the line that names one.
echo "=== Windows: boh-intro-capture.exe and names beyond the ANSI code page"
for typed in βeta Ωmega 出力; do
  run=$WORK/names/$typed
  mkdir -p "$run"
  (cd "$run" && "$wine" "$dist/boh-intro-capture.exe" --time 12:00:00.00 --esc 446 --out "$typed" --trace "$typed.txt" \
    --record "$typed/$typed.gif" >/dev/null 2>stderr) && code=0 || code=$?
  made=$(cd "$run" && find . -path ./stderr -prune -o -type f -print | LC_ALL=C sort | tr '\n' ' ')
  expected=$(printf '%s\n' "./$typed.txt" "./$typed/$typed.gif" "./$typed/screen.bin" "./$typed/screen.txt" \
    "./$typed/stdout.txt" | LC_ALL=C sort | tr '\n' ' ')
  [[ $code == 0 && $made == "$expected" ]] && pass "the name $typed arrives as typed: $made" ||
    fail "the name $typed: status $code, made $made$(head -c 300 "$run/stderr")"
  (cd "$run" && "$wine" "$dist/boh-intro-capture.exe" --record "$typed.txt" >/dev/null 2>refused) && code=0 || code=$?
  grep -qF "'$typed.txt' is none of them" "$run/refused" && [[ $code == 2 ]] &&
    pass "the name $typed is said as typed" || fail "the name $typed is said as $(head -c 300 "$run/refused")"
done

# --- The libretro core against Linux's ---------------------------------------------------------------
echo "=== Windows: boh_intro_libretro.dll against the Linux core, through retro_player"
player=$top/project/tests/libretro/retro_player.exe
# Each core also alone in a folder, where it finds nothing beside itself.
mkdir -p "$WORK/retro/lone-linux" "$WORK/retro/lone-windows"
cp "$linux/boh_intro_libretro.so" "$WORK/retro/lone-linux/"
cp "$dist/boh_intro_libretro.dll" "$WORK/retro/lone-windows/"
# The frames of a retro_player file, run by run of one size ("320x200 x521, 720x400 x39"), and
# whether its last frame has any colour but black.
frame_sizes() {
  [[ -f $1 ]] || { echo "no frames"; return 0; }
  python3 - "$1" <<'EOF'
import itertools, sys
data, at, sizes, last = open(sys.argv[1], "rb").read(), 0, [], b""
while at < len(data):
    width, height = data[at] | data[at + 1] << 8, data[at + 2] | data[at + 3] << 8
    last = data[at + 4:at + 4 + width * height * 3]
    at += 4 + width * height * 3
    sizes.append(f"{width}x{height}")
print(", ".join(f"{size} x{len(list(run))}" for size, run in itertools.groupby(sizes)) + ("" if any(last) else ", black"))
EOF
}
# retro_case CASE SYSTEM-FILES CORE-FOLDER ARGS...: retro_player on the Linux core and, under Wine,
# retro_player.exe on the Windows one, each in a folder of its own holding the picture in
# picture/ (for --content) and SYSTEM-FILES from the zip in system/ (for --system); CORE-FOLDER
# is "zip" (the zip's dll, build/'s core) or "lone". Then the frames, the status and the log
# lines that name no folder are compared; those that do (the folders looked in) are in
# windows/folder-lines. The dll is named relative to the current folder: retro_player.exe, as
# Windows programs do, takes an argument that starts with a slash for an option.
retro_case() {
  local case=$1 files=$2 where=$3 side file code
  shift 3
  for side in linux windows; do
    mkdir -p "$WORK/retro/$case/$side/system" "$WORK/retro/$case/$side/picture"
    cp "$dist/boh_j.dat" "$WORK/retro/$case/$side/picture/"
    for file in $files; do cp "$dist/$file" "$WORK/retro/$case/$side/system/"; done
  done
  local linux_core=$linux/boh_intro_libretro.so windows_core=../../../zip/$name/boh_intro_libretro.dll
  if [[ $where == lone ]]; then
    linux_core=../../lone-linux/boh_intro_libretro.so windows_core=../../lone-windows/boh_intro_libretro.dll
  fi
  (cd "$WORK/retro/$case/linux" && "$linux/tests/libretro/retro_player" "$linux_core" "$@" --out frames.bin 2>log) &&
    code=0 || code=$?
  echo "$code" >"$WORK/retro/$case/linux/status"
  (cd "$WORK/retro/$case/windows" && "$wine" "$player" "$windows_core" "$@" --out frames.bin 2>log.crlf) && code=0 || code=$?
  echo "$code" >"$WORK/retro/$case/windows/status"
  # retro_player.exe's standard error is a text stream: its line ends are Windows'.
  sed 's/\r$//' "$WORK/retro/$case/windows/log.crlf" >"$WORK/retro/$case/windows/log"
  for side in linux windows; do
    grep -v 'looked in' "$WORK/retro/$case/$side/log" >"$WORK/retro/$case/$side/other-lines" || true
  done
  grep 'looked in' "$WORK/retro/$case/windows/log" >"$WORK/retro/$case/windows/folder-lines" || true
  local l=$WORK/retro/$case/linux w=$WORK/retro/$case/windows
  RETRO_FRAMES=$(frame_sizes "$w/frames.bin")
  if [[ $(cat "$l/status") == "$(cat "$w/status")" ]] && cmp -s "$l/frames.bin" "$w/frames.bin" &&
    cmp -s "$l/other-lines" "$w/other-lines"; then
    pass "libretro $case: status $(cat "$w/status"), the frames the same ($RETRO_FRAMES)"
  else
    fail "libretro $case differs from Linux's: status $(cat "$l/status") and $(cat "$w/status"), frames $(frame_sizes "$l/frames.bin") and $RETRO_FRAMES$(cmp -s "$l/frames.bin" "$w/frames.bin" && echo ' (the same bytes)'), log $(diff "$l/log" "$w/log" | head -c 600)"
  fi
  rm -f "$l/frames.bin" "$w/frames.bin"
}
# Start at frame 520 ends the show (held a second frame: one press), and the closing screen in
# the VGA font follows: 320x200 frames, then 720x400 ones, the last not black.
show=(--frames 560 --time 12:00:00.00 --press 520:start --press 521:start)
retro_case content vga_font.bin zip --content picture/boh_j.dat --system system "${show[@]}"
[[ $RETRO_FRAMES =~ ^320x200\ x[0-9]+,\ 720x400\ x[0-9]+$ ]] || fail "libretro content: the frames are $RETRO_FRAMES"
retro_case system "boh_j.dat vga_font.bin" lone --system system "${show[@]}"
[[ $RETRO_FRAMES =~ ^320x200\ x[0-9]+,\ 720x400\ x[0-9]+$ ]] || fail "libretro system: the frames are $RETRO_FRAMES"
# Saved states: the dll writes the Linux core's bytes in the opening and in the loop, and both
# play on the same from a state the Linux core wrote.
retro_case states vga_font.bin zip --content picture/boh_j.dat --system system --frames 620 --time 12:00:00.00 \
  --save-at 99:opening.state --save-at 599:loop.state
for state in opening loop; do
  if cmp -s "$WORK/retro/states/linux/$state.state" "$WORK/retro/states/windows/$state.state"; then
    pass "libretro states: the dll's state in the $state is the Linux core's, byte for byte"
  else
    fail "libretro states: the dll's state in the $state differs from the Linux core's"
  fi
done
for side in linux windows; do
  mkdir -p "$WORK/retro/loaded/$side"
  cp "$WORK/retro/states/linux/loop.state" "$WORK/retro/loaded/$side/"
done
retro_case loaded vga_font.bin zip --content picture/boh_j.dat --system system --frames 60 --restore-at 0:loop.state
# Neither file anywhere the core looks: the show meets "file not found", its closing screen is
# black, and the log names the Windows folders looked in for both.
retro_case missing "" lone --system system --frames 20 --time 12:00:00.00
folders='is in none of the folders looked in: system, system\\boh-intro, [A-Z]:\\.*\\lone-windows$'
if [[ $(grep -c "^error: \[BOH intro\] boh_j.dat $folders" "$WORK/retro/missing/windows/folder-lines") == 1 &&
  $(grep -c "^warn: \[BOH intro\] the closing screen stays black: vga_font.bin $folders" "$WORK/retro/missing/windows/folder-lines") == 1 ]] &&
  grep -q 'the show ended with status 2; its output: Runtime error 002' "$WORK/retro/missing/windows/log"; then
  pass "libretro missing: the log names the Windows folders looked in, and the show's end"
else
  fail "libretro missing: the log is $(cat "$WORK/retro/missing/windows/log")"
fi

# --- The window ------------------------------------------------------------------------------------
echo "=== Windows: boh-intro.exe under Wine and Xvfb"
# The programs before ran without a display, and so did the desktop Wine started for them: the
# Wine server is waited for to end with them, so that the window's run starts Wine afresh, on Xvfb.
/usr/lib/wine/wineserver --wait
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.1; done
[[ -s $WORK/display ]] || { echo "Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"

FRAME_LOG=$WORK/frames.log
# start_window FOLDER [script]: boh-intro.exe from the zip, started in FOLDER, with its standard
# output in FOLDER/stdout (through `script`, on a terminal of its own, when asked: Wine then
# gives it a console, drawn on that terminal).
start_window() {
  rm -f "$FRAME_LOG"
  if [[ ${2:-} == script ]]; then
    (cd "$1" && INTRO_FRAME_LOG=$FRAME_LOG exec script -qfec "$wine $dist/boh-intro.exe" stdout </dev/null >/dev/null 2>"$1/stderr") &
  else
    (cd "$1" && INTRO_FRAME_LOG=$FRAME_LOG exec "$wine" "$dist/boh-intro.exe" </dev/null >"$1/stdout" 2>"$1/stderr") &
  fi
  INTRO_PID=$!
}
wait_for_loop() {
  for _ in $(seq 300); do
    if [[ -s $FRAME_LOG ]] && awk '$1 >= 500 { found = 1 } END { exit !found }' "$FRAME_LOG"; then
      WINDOW=$(xdotool search --sync --name "BOH intro" | head -n1)
      xdotool windowfocus --sync "$WINDOW"
      return 0
    fi
    kill -0 "$INTRO_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# ESC held a moment, then the status (STATUS) within 10 s.
escape_and_wait() {
  xdotool keydown Escape
  sleep 0.2
  xdotool keyup Escape
  for _ in $(seq 100); do kill -0 "$INTRO_PID" 2>/dev/null || break; sleep 0.1; done
  local code=0
  STATUS=""
  if kill -0 "$INTRO_PID" 2>/dev/null; then STATUS=timeout; kill -KILL "$INTRO_PID"; fi
  wait "$INTRO_PID" || code=$?
  STATUS=${STATUS:-$code}
  INTRO_PID=""
}
# The band of still artwork below the stars, as boh-intro-capture.exe dumps a loop frame.
BAND=(-crop 320x69+0+36 +repage)
BELOW_STARS=(-crop 320x165+0+35 +repage)
dump_png() {  # dump_png WAIT: the capture's picture of that wait
  (cd "$WORK" && "$wine" "$dist/boh-intro-capture.exe" --dump "$1" --until "$1" --out dumps >/dev/null 2>&1 || true)
  echo "$WORK/dumps/wait-$(printf %06d "$1").png"
}

mkdir -p "$WORK/run"
echo "someone else's" >"$WORK/run/boh-intro-0001.png"
start_window "$WORK/run"
if wait_for_loop; then
  read -r width height < <(xdotool getwindowgeometry "$WINDOW" | awk -F'[ x]+' '/Geometry/ { print $3, $4 }')
  [[ ${width}x$height == 960x720 ]] && pass "the window opens at 960x720" || fail "the window is ${width}x$height"
  xwd -id "$WINDOW" -silent | convert xwd:- -sample '320x200!' "${BAND[@]}" "$WORK/window-band.png"
  convert "$(dump_png 600)" "${BAND[@]}" "$WORK/dump-band.png"
  differing=$(compare -metric AE "$WORK/window-band.png" "$WORK/dump-band.png" null: 2>&1) || true
  [[ $differing == 0 ]] && pass "the window shows the loop frame to the pixel" ||
    fail "the window differs from the capture's loop frame in $differing pixels"
  xdotool key ctrl+F5
  sleep 0.5
  xdotool key ctrl+F5
  for _ in $(seq 50); do [[ $(grep -c saved "$WORK/run/stderr" || true) -ge 2 ]] && break; sleep 0.1; done
  escape_and_wait
  [[ $STATUS == 0 ]] && pass "ESC ends it with status 0" || fail "status $STATUS after ESC"
  [[ $(cat "$WORK/run/boh-intro-0001.png") == "someone else's" ]] || fail "boh-intro-0001.png was overwritten"
  if [[ -f $WORK/run/boh-intro-0002.png && -f $WORK/run/boh-intro-0003.png ]]; then
    pass "Ctrl+F5 twice: two files, next to one that was there"
  else
    fail "Ctrl+F5 twice made: $(ls "$WORK/run") (stderr: $(cat "$WORK/run/stderr"))"
  fi
  wait=$(awk '$2 == "screenshot" && $3 == "boh-intro-0002.png" { print $5 }' "$FRAME_LOG")
  if [[ -n $wait ]]; then
    convert "$WORK/run/boh-intro-0002.png" "${BELOW_STARS[@]}" "$WORK/shot.png"
    convert "$(dump_png "$wait")" "${BELOW_STARS[@]}" "$WORK/dump.png"
    differing=$(compare -metric AE "$WORK/shot.png" "$WORK/dump.png" null: 2>&1) || true
    [[ $differing == 0 ]] && pass "the screenshot is wait $wait's frame" ||
      fail "the screenshot differs from wait $wait's frame in $differing pixels"
  else
    fail "the frame log names no screenshot"
  fi
  out=$WORK/run/stdout
  [[ $(wc -l <"$out") -eq 25 ]] && ! grep -q $'\e' "$out" && [[ $(sed -n 18p "$out") == *"Hmm.. We need swapper!"* ]] &&
    pass "into a file, the closing screen is 25 plain lines" || fail "standard output: $(head -c 300 "$out")"
else
  fail "boh-intro.exe did not reach its frame loop: $(cat "$WORK/run/stderr")"
fi

# On a terminal Wine gives the program a console and draws that console's cells on the terminal
# with its own codes: the closing screen's text is seen there, in the PC's colours.
mkdir -p "$WORK/console"
start_window "$WORK/console" script
if wait_for_loop; then
  escape_and_wait
  [[ $STATUS == 0 ]] || fail "status $STATUS after ESC on a console"
  text=$(sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g' "$WORK/console/stdout")
  if grep -q "Hmm.. We need swapper!" <<<"$text" && grep -q "CONTACT US AT:" <<<"$text" &&
    grep -q $'\e\[97m\e\[44m' "$WORK/console/stdout"; then
    pass "the closing screen is drawn on the console, white on blue where the PC has it"
  else
    fail "the console shows: $(tail -c 400 <<<"$text")"
  fi
else
  fail "boh-intro.exe on a console did not reach its frame loop"
fi

# Without the picture beside it or in the current folder: the run-time error line and status 2.
mkdir -p "$WORK/lone/bin" "$WORK/lone/here"
cp "$dist/boh-intro.exe" "$WORK/lone/bin/"
(cd "$WORK/lone/here" && "$wine" "$WORK/lone/bin/boh-intro.exe" </dev/null >stdout 2>stderr) && status=0 || status=$?
[[ $status == 2 && $(cat "$WORK/lone/here/stdout") == "Runtime error 002 at 0211:00A4."* ]] &&
  pass "a missing picture: the run-time error line and status 2" ||
  fail "a missing picture: status $status, standard output $(cat "$WORK/lone/here/stdout")"
grep -q 'boh_j.dat is in none of the folders looked in: [A-Z]:\\.*here, [A-Z]:\\.*bin$' "$WORK/lone/here/stderr" &&
  pass "it names the Windows folders it looked in" || fail "standard error: $(cat "$WORK/lone/here/stderr")"

if ((failures)); then
  echo "Windows: $failures checks failed" >&2
  exit 1
fi
echo "Windows: all checks passed"
