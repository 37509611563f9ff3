# Sourced by the DOS program's tests and bench: DOSBox set up by a configuration file of the
# test's own, the test's helper programs, and the show played and recorded.
#
# Needs: root (the tree's top), build (the native build, for the capture tool and the picture),
# work (a folder of the caller's), com (BOH.COM).

dos_tools=$root/tests/dos

# What playing the show in DOSBox needs: DOSBox, an X server for it (xvfb-run, which needs xauth),
# xdotool for its capture key, FFmpeg to decode the capture, python3 to compare the frames, and
# the i686 tools that make the test's helper programs.
ensure_dos_test_packages() {
  source "$root/scripts/packages.sh"
  ensure_packages dosbox xvfb xauth xdotool ffmpeg python3 gcc-i686-linux-gnu binutils-i686-linux-gnu
}

# make_com NAME SOURCE [SYMBOL=VALUE]: a .COM of the helper SOURCE in $work/c as NAME.
make_com() {
  local name=$1 source=$2 defsym=()
  [ $# -ge 3 ] && defsym=(-Wa,--defsym,"$3")
  i686-linux-gnu-gcc -m16 -march=i386 -c "${defsym[@]}" "$source" -o "$work/$name.o"
  i686-linux-gnu-ld -m elf_i386 -nostdlib -Ttext=0x100 -e _start -o "$work/$name.elf" "$work/$name.o"
  i686-linux-gnu-objcopy -O binary "$work/$name.elf" "$work/c/$name"
}

# The BIOS's ticks at HH:MM:SS[.CC] (18.2065 a second, 1193180 / 65536; the hundredths left out).
ticks_at() {
  local h m s
  IFS=:. read -r h m s _ <<<"$1"
  echo $(( (10#$h * 3600 + 10#$m * 60 + 10#$s) * 1193180 / 65536 ))
}

# write_conf FILE MACHINE CYCLES: DOSBox with drive C at $work/c, captures into $work/capture,
# no sound, and the batch file RUN.BAT as all it does.
write_conf() {
  cat >"$1" <<CONF
[sdl]
output=surface
[dosbox]
machine=$2
captures=$work/capture
memsize=16
[cpu]
core=normal
cputype=386
cycles=fixed $3
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$work/c"
c:
RUN.BAT
exit
CONF
}

# exit_code_ladder CODE...: the lines of a batch file that write the program's exit code to
# RESULT.TXT when it is one of CODE (0 to 255), "other" otherwise. DOSBox itself always ends
# with 0, so an errorlevel ladder brings the code out.
exit_code_ladder() {
  local code
  for code in "$@"; do
    if [ "$code" -eq 255 ]; then
      echo "if errorlevel 255 goto code255"
    else
      echo "if errorlevel $code if not errorlevel $((code + 1)) goto code$code"
    fi
  done
  echo "echo other>RESULT.TXT"
  echo "goto written"
  for code in "$@"; do
    echo ":code$code"
    echo "echo $code>RESULT.TXT"
    echo "goto written"
  done
  echo ":written"
}

# vectors_given_back: VECTORS.BIN's two halves (SAVEVEC before and after the program) agree.
vectors_given_back() {
  local file=$work/c/VECTORS.BIN
  [ "$(stat -c %s "$file")" -eq 24 ] && cmp -s <(head -c 12 "$file") <(tail -c 12 "$file")
}

# dos_file NAME: a file DOSBox wrote in C:, as text without its CR LF line ends.
dos_file() { tr -d '\r' <"$work/c/$1" | sed 's/[[:space:]]*$//'; }

# play_show MACHINE CYCLES TIME ESC_AT: BOH.COM in DOSBox, the clock set to TIME first, ESC held
# from ESC_AT seconds after the start; the capture in $work/capture, the exit code in
# RESULT.TXT, the closing screen in SCREEN.BIN, the vectors before and after in VECTORS.BIN.
play_show() {
  local machine=$1 cycles=$2 time=$3 esc_at=$4
  rm -rf "$work/c" "$work/capture"
  mkdir -p "$work/c" "$work/capture"
  cp "$com" "$work/c/BOH.COM"
  cp "$build/boh_j.dat" "$work/c/BOH_J.DAT"
  make_com SETCLOCK.COM "$dos_tools/set_clock.S" "TICKS=$(ticks_at "$time")"
  make_com SAVESCR.COM "$dos_tools/save_screen.S"
  make_com SAVEVEC.COM "$dos_tools/save_vectors.S"
  {
    echo "@echo off"
    echo "pause >NUL"
    echo "SETCLOCK"
    echo "SAVEVEC"
    echo "BOH"
    exit_code_ladder 0 2 203 255
    echo "SAVESCR"
    echo "SAVEVEC"
    echo "echo done>DONE.TXT"
    echo "pause >NUL"
  } | sed 's/$/\r/' >"$work/c/RUN.BAT"
  write_conf "$work/dosbox.conf" "$machine" "$cycles"
  xvfb-run -a -s "-screen 0 1024x768x24" "$dos_tools/drive_dosbox.sh" "$work/dosbox.conf" "$esc_at" "$work/c/DONE.TXT"
  [ -e "$work/c/DONE.TXT" ] || { echo "play_show: the batch file never ended" >&2; return 1; }
}

# The DOS run's graphics capture: the file DOSBox began when the mode changed to 320x200.
graphics_capture() {
  local f
  for f in "$work"/capture/*.avi; do
    case $(ffprobe -v error -select_streams v -show_entries stream=width -of csv=p=0 "$f") in
      320 | 640) ;;  # 640 on machine=vgaonly, which doubles the pixels; text mode is 720 wide
      *) continue ;;
    esac
    if true; then
      echo "$f"
      return
    fi
  done
  return 1
}

# tool_time_for_dos_run TIME: the capture tool's --time under which its show seeds its stars as
# the DOS run did. The show seeds them from the time of day at its second picture read; DOS
# counts that time in ticks of 1/18.2 s from the clock set, the tool in nanoseconds from --time,
# so the two agree on the hundredths only when the tool starts a little off TIME. The offsets
# near where the DOS run's fade reached white are tried, each through the loop's first frames.
tool_time_for_dos_run() {
  local time=$1 capture first_wait dos_white tool_white guess offset candidates=() t
  capture=$(graphics_capture)
  first_wait=$(loop_first_wait)
  dos_white=$("$dos_tools/frames.py" white-at "$capture")
  "$build/boh-intro-capture" --time "$time" --until "$first_wait" --record "$work/guess.mkv" \
    --record-size 320x200 --record-look pixels --out "$work/guess" >/dev/null 2>&1 || true
  tool_white=$("$dos_tools/frames.py" white-at "$work/guess.mkv")
  guess=$(( (dos_white - tool_white) * 100000 / 70086 ))  # hundredths: frames at 70.086 a second
  for offset in $(seq $((guess - 15)) $((guess + 30))); do candidates+=("$work/try-$offset"); done
  for offset in $(seq $((guess - 15)) $((guess + 30))); do
    echo "$(shifted_time "$time" "$offset") $work/try-$offset"
  done | TOOL=$build/boh-intro-capture FIRST=$first_wait LAST=$((first_wait + 20)) xargs -P 6 -n 2 \
    sh -c '"$TOOL" --time "$0" --until "$LAST" --dump "$FIRST-$LAST" --out "$1" >/dev/null 2>&1; true'
  local found
  found=$("$dos_tools/frames.py" find "$capture" "$first_wait-$((first_wait + 20))" "${candidates[@]}") || return 1
  shifted_time "$time" "${found##*try-}"
}

# shifted_time HH:MM:SS.CC HUNDREDTHS: the time that many hundredths later (or earlier).
shifted_time() {
  local h m s c total
  IFS=:. read -r h m s c <<<"$1"
  total=$(( ((10#$h * 60 + 10#$m) * 60 + 10#$s) * 100 + 10#$c + $2 ))
  printf '%02d:%02d:%02d.%02d' $((total / 360000)) $((total / 6000 % 60)) $((total / 100 % 60)) $((total % 100))
}

# The opening's first waits and the loop's, dumped once by the capture tool.
opening_dumps() {
  local dir=$work/opening
  [ -d "$dir" ] ||
    "$build/boh-intro-capture" --time 12:00:00.00 --until 600 --dump 2,400-600 --out "$dir" >/dev/null 2>&1 || true
  echo "$dir"
}

# The refresh at which the show's second retrace wait returns. What is shown before it follows
# the picture's load, which no retrace paces: how long the card takes to clear the screen below
# the logo and the wave's first step decides it, and DOSBox's card is faster than the period one.
second_wait_refresh() {
  sed -n 's/^ *"refresh": \([0-9]*\).*/\1/p' "$(opening_dumps)/wait-000002.json"
}

# The frame loop's first wait: the first whose dump shows the scroller's first text line.
loop_first_wait() {
  local dir w
  dir=$(opening_dumps)
  for w in $(seq 400 600); do
    if grep -q '"textLine": 1' "$dir/$(printf 'wait-%06d.json' "$w")"; then
      echo "$w"
      return
    fi
  done
  return 1
}

# The refresh at which the frame loop's first wait returns: the recording's first loop frame.
loop_first_refresh() {
  sed -n 's/^ *"refresh": \([0-9]*\).*/\1/p' "$(opening_dumps)/$(printf 'wait-%06d.json' "$(loop_first_wait)")"
}
