#!/usr/bin/env bash
# Builds the show as a DOS program for a 386 or later with VGA: build-dos/BOH.COM, the picture
# beside it as BOH_J.DAT, and build-dos/boh-intro-dos.zip with both and README.TXT.
#
#   scripts/build-dos.sh
#
# The show's own sources (data/, show_state/, runtime/, effects/, program/) are compiled by
# Debian's i686 cross compiler in its 16-bit mode, freestanding, with the DOS machine (dos/) in
# place of the emulated PC and the start-up and entry of frontends/dos/; the linker places the
# image at 100h and objcopy writes it out as the .COM's bytes. The picture is built by the
# picture tool of a small native build (build-dos/native). Installs what is missing as the other
# set-up scripts do (as root with apt-get; otherwise it names the packages).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-dos
objects=$out/objects

source scripts/packages.sh
ensure_packages g++-i686-linux-gnu binutils-i686-linux-gnu cmake make g++ zip

cxx=i686-linux-gnu-g++
# -m16: real-mode code for a 386 (32-bit operations behind prefixes). Freestanding, with no
# exceptions, no run-time type information, no unwind tables and no guard for local statics:
# nothing of a C++ run-time library is linked. The compiler may not turn loops into calls of the
# block functions the program itself defines (dos/freestanding.cpp).
flags=(-std=c++20 -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti
       -fno-asynchronous-unwind-tables -fno-unwind-tables -fno-pic -fno-stack-protector
       -fno-threadsafe-statics -ffunction-sections -fdata-sections -fno-tree-loop-distribute-patterns
       -fomit-frame-pointer -Wall -Wextra -Wpedantic -Wshadow -Werror
       -DINTRO_DOS_MACHINE -I"$root")
sources=(
  show_state/show_state.cpp
  runtime/dos_file.cpp runtime/io_check.cpp runtime/pcx_display.cpp runtime/pcx_palette.cpp
  runtime/random.cpp runtime/text_console.cpp runtime/vga_routines.cpp
  effects/band_cycling.cpp effects/current_point.cpp effects/dot_logo.cpp effects/logo_wave.cpp
  effects/palette_fades.cpp effects/scroller.cpp effects/stars_and_dots.cpp effects/starfield.cpp
  program/closing_screen.cpp program/frame_loop.cpp program/show_sequence.cpp
  dos/dos_console.cpp dos/dos_files.cpp dos/dos_heap.cpp dos/dos_machine.cpp dos/far_memory.cpp
  dos/freestanding.cpp dos/interrupt_vectors.cpp
  frontends/dos/dos_main.cpp
)
assembled=(frontends/dos/startup.S dos/interrupt_handlers.S)

rm -rf "$objects"
mkdir -p "$objects"
objs=()
for s in "${sources[@]}"; do
  o=$objects/${s//\//_}.o
  "$cxx" "${flags[@]}" -c "$s" -o "$o"
  objs+=("$o")
done
for s in "${assembled[@]}"; do
  o=$objects/${s//\//_}.o
  "$cxx" -m16 -march=i386 -c "$s" -o "$o"
  objs+=("$o")
done

elf=$out/boh.elf
i686-linux-gnu-ld -m elf_i386 -nostdlib --gc-sections --no-warn-rwx-segments -T frontends/dos/boh_com.ld -o "$elf" \
  "${objs[@]}" -Map "$out/boh.map"

# Nothing may wait for a constructor the start-up never runs.
constructors=$(i686-linux-gnu-objdump -h "$elf" | awk '$2 == ".init_array" { print $3 }')
if [ -n "$constructors" ] && [ $((16#$constructors)) -ne 0 ]; then
  echo "build-dos.sh: a static object needs a constructor, which the .COM never runs" >&2
  exit 1
fi
i686-linux-gnu-objcopy -O binary --remove-section=.bss "$elf" "$out/BOH.COM"
size=$(stat -c %s "$out/BOH.COM")
end=$((16#$(i686-linux-gnu-nm "$elf" | awk '$3 == "__bss_end" { print $1 }')))
echo "BOH.COM: $size bytes; code, data and zeroed data end at $(printf '%04Xh' "$end") of the segment"

# The picture, from the picture tool of a native build of its own (no window, no tests).
native=$out/native
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DINTRO_WINDOW=OFF -DINTRO_CAPTURE=OFF \
  -DINTRO_LIBRETRO=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$native" -j"${JOBS:-4}" --target picture_file >/dev/null
cp "$native/boh_j.dat" "$out/BOH_J.DAT"

# The zip for DOS users: 8.3 names, the text with DOS's line ends.
version=$(sed -n 's/^project(boh-intro VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=$out/zip
rm -rf "$stage" "$out/boh-intro-dos.zip"
mkdir -p "$stage"
cp "$out/BOH.COM" "$out/BOH_J.DAT" "$stage/"
sed "s/@VERSION@/$version/; s/\$/\r/" scripts/dos-readme.txt >"$stage/README.TXT"
(cd "$stage" && TZ=UTC zip -q -X -D "$out/boh-intro-dos.zip" BOH.COM BOH_J.DAT README.TXT)
echo "build-dos/boh-intro-dos.zip: BOH.COM, BOH_J.DAT, README.TXT"
