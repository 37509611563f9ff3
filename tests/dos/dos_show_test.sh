#!/usr/bin/env bash
# The DOS program (scripts/build-dos.sh) in Debian's DOSBox under Xvfb, held against the capture
# tool's recording of the same show:
#   - the show: the DOS clock set first; from the first frame that is not black, each distinct
#     frame of the recording appears in DOSBox's own capture of the run, in the same order,
#     with nothing else between them; ESC ends it with exit code 0, and the closing screen's
#     cells are those of the tool's screen.bin (screen.txt in characters);
#   - refresh off is seen where DOSBox honours it (machine=vgaonly): the picture drawn unseen;
#   - the run-time errors: no picture gives "Runtime error 002 at 0211:00A4." and exit code 2,
#     no memory for the picture's block gives 203, each on standard output;
#   - after ESC and after each error, the vectors 1Bh, 23h and 24h are what they were before;
#   - the picture's block is reached far (tests/dos/far_access_check.sh).
#
#   tests/dos/dos_show_test.sh [BUILD_DIR]   the native build with the capture tool (build)
#
# Needs build-dos/BOH.COM (scripts/build-dos.sh); installs DOSBox, Xvfb, xdotool and FFmpeg as
# the set-up scripts do.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$(realpath "${1:-build}")
com=$root/build-dos/BOH.COM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source tests/dos/dos_support.sh
ensure_dos_test_packages

failures=0
check() {  # check WHAT COMMAND...: runs COMMAND, says WHAT with ok or FAILED
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

tests/dos/far_access_check.sh "$root/build-dos/boh.elf" || failures=$((failures + 1))

# The show, at a 386's pace.
time=12:00:00.00
play_show svga_s3 3000 "$time" 20 || play_show svga_s3 3000 "$time" 20  # (as run_batch below)
check "ESC ends the DOS run with exit code 0" test "$(dos_file RESULT.TXT)" = 0
check "after ESC the vectors 1Bh, 23h and 24h are as before" vectors_given_back
tool_time=$(tool_time_for_dos_run "$time") || tool_time=""
check "the capture tool finds the DOS run's stars (its --time $tool_time)" test -n "$tool_time"
if [ -n "$tool_time" ]; then
  "$build/boh-intro-capture" --time "$tool_time" --esc 3000 --record "$work/show.mkv" --record-size 320x200 \
    --record-look pixels --out "$work/tool" >/dev/null 2>&1
  check "the recording's frames in the DOS run, in order, nothing between" \
    "$dos_tools/frames.py" match "$(graphics_capture)" "$work/show.mkv" "$(second_wait_refresh)" 900
  check "the closing screen's cells are the tool's" cmp "$work/c/SCREEN.BIN" "$work/tool/screen.bin"
fi

# Refresh off, where DOSBox honours it.
play_show vgaonly 30000 "$time" 12 || play_show vgaonly 30000 "$time" 12
check "refresh off: the picture is never seen being drawn (machine=vgaonly)" \
  "$dos_tools/frames.py" unseen-picture "$(graphics_capture)"

# The run-time errors: the program alone, its standard output into a file.
run_batch() {  # run_batch LINE...: RUN.BAT of these lines in DOSBox, no viewer, vectors saved around
  { echo "@echo off"; echo SAVEVEC; printf '%s\n' "$@"; exit_code_ladder 0 2 203 255; echo SAVEVEC; } |
    sed 's/$/\r/' >"$work/c/RUN.BAT"
  write_conf "$work/dosbox.conf" svga_s3 30000
  local try
  for try in 1 2; do  # a second time where the X server did not start or DOSBox hung at its end
    rm -f "$work/c/RESULT.TXT" "$work/c/VECTORS.BIN"
    timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" dosbox -conf "$work/dosbox.conf" >/dev/null 2>&1 || true
    [ -e "$work/c/RESULT.TXT" ] && break
  done
}
rm -rf "$work/c" && mkdir -p "$work/c" && cp "$com" "$work/c/BOH.COM"
make_com SAVEVEC.COM "$dos_tools/save_vectors.S"
run_batch "BOH >OUT.TXT"
check "no picture: the line" test "$(dos_file OUT.TXT)" = "Runtime error 002 at 0211:00A4."
check "no picture: exit code 2" test "$(dos_file RESULT.TXT)" = 2
check "no picture: the vectors as before" vectors_given_back

cp "$build/boh_j.dat" "$work/c/BOH_J.DAT"
make_com LITTLEME.COM "$dos_tools/little_memory.S"
run_batch "LITTLEME >OUT.TXT"
check "no memory for the picture: the line" test "$(dos_file OUT.TXT)" = "Runtime error 203 at 0211:0049."
check "no memory for the picture: exit code 203" test "$(dos_file RESULT.TXT)" = 203
check "no memory for the picture: the vectors as before" vectors_given_back

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
