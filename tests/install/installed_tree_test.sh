# The installed programs as a user gets them, from `cmake --install` into a fresh prefix or from
# the Debian package unpacked into a fresh folder: the tree holds every file it should, and the
# installed capture tool plays the whole show from an unrelated folder.
#   installed_tree_test.sh install|package BUILD_DIR [ARCH]
# ARCH is the Debian architecture the build is for, when it is not this machine's (a cross build,
# whose programs the kernel runs under qemu-user: scripts/build-cross.sh).
set -euo pipefail
how=$1
build=$(cd "$2" && pwd)
arch=${3:-$(dpkg --print-architecture)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case "$how" in
  install)
    cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"
    prefix=$work/prefix ;;
  package)
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 \
      || fail "cpack: $(cat "$work/cpack.log")"
    deb=$work/package/boh-intro_1.0.0_$arch.deb
    [[ -f $deb ]] || fail "no $(basename "$deb"): $(ls "$work/package")"
    info=$(dpkg-deb -I "$deb")
    depends=$(grep '^ Depends:' <<<"$info") || fail "the package names no dependencies"
    for library in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16; do
      grep -q "$library" <<<"$depends" || fail "no $library in $depends"
    done
    grep -q '^ Description: ' <<<"$info" || fail "no description"
    dpkg-deb -x "$deb" "$work/root"
    prefix=$work/root/usr ;;
  *) fail "usage: installed_tree_test.sh install|package BUILD_DIR" ;;
esac

for file in bin/boh-intro bin/boh-intro-capture share/boh-intro/boh_j.dat share/applications/boh-intro.desktop \
            share/man/man1/boh-intro.1.gz share/man/man1/boh-intro-capture.1.gz share/doc/boh-intro/copyright; do
  [[ -f $prefix/$file ]] || fail "no $file in the installed tree"
done
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/boh-intro.png
  [[ $(identify -format '%m %wx%h %[channels]' "$icon" 2>/dev/null) == "PNG ${size}x${size} srgba"* ]] \
    || fail "no ${size}x${size} icon: $(identify "$icon" 2>&1)"
done
# The VGA font goes with the picture when the build has one (console-data).
if [[ -f $build/vga_font.bin ]]; then
  cmp -s "$build/vga_font.bin" "$prefix/share/boh-intro/vga_font.bin" || fail "no vga_font.bin beside the picture"
fi
grep -qx 'Terminal=true' "$prefix/share/applications/boh-intro.desktop" || fail "the desktop entry opens no terminal"
# The libretro core where Debian's RetroArch looks for cores and their information files, when
# the build has one; it finds the installed picture and font by itself.
if [[ -f $build/boh_intro_libretro.so ]]; then
  core=$prefix/lib/$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)/libretro/boh_intro_libretro.so
  [[ -f $core ]] || fail "no core at $core: $(find "$prefix/lib" -name 'boh_intro_libretro*')"
  grep -q '^display_name = "BOH intro"' "$prefix/share/libretro/info/boh_intro_libretro.info" \
    || fail "no share/libretro/info/boh_intro_libretro.info"
  # Kodi's add-on: its manifest, and its library and system files links to the core and the data.
  addon=$prefix/share/kodi/addons/game.libretro.boh-intro
  grep -q '<extension point="kodi.gameclient" library_linux="boh_intro_libretro.so">' "$addon/addon.xml" \
    || fail "no Kodi add-on manifest in $addon"
  [[ $(readlink -f "$prefix/lib/$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)/kodi/addons/game.libretro.boh-intro/boh_intro_libretro.so") == "$(readlink -f "$core")" ]] \
    || fail "the Kodi add-on's library is not the core"
  cmp -s "$addon/resources/system/boh_j.dat" "$prefix/share/boh-intro/boh_j.dat" || fail "no picture in the Kodi add-on"
  # retro-gtk's (GNOME Games') descriptor beside the core, naming it.
  grep -qx 'Module=boh_intro_libretro.so' "$(dirname "$core")/boh_intro.libretro" \
    || fail "no boh_intro.libretro beside the core naming it"
  if [[ -x $build/tests/libretro/retro_player ]]; then
    # play_core NAME CORE [COMMAND...]: the core, run by COMMAND where one is given, plays two
    # frames and finds the installed picture and font in DATA, saying no more than where.
    play_core() {
      local name=$1 core=$2 data=$3 line
      shift 3
      (cd / && "$@" "$build/tests/libretro/retro_player" "$core" --frames 2 --out "$work/frames.bin") 2>"$work/core.log" \
        || fail "$name: the core did not play: $(cat "$work/core.log")"
      ! grep -qv '^info: ' "$work/core.log" || fail "$name: the core said: $(cat "$work/core.log")"
      for line in "boh_j.dat found in $data " "vga_font.bin found in $data "; do
        [[ $line == vga* && ! -f $build/vga_font.bin ]] && continue
        grep -qF "$line" "$work/core.log" || fail "$name: not \"$line\": $(cat "$work/core.log")"
      done
    }
    play_core "the installed core" "$core" "$prefix/share/boh-intro"
    # Through a link from a folder of its own, as retro-gtk's descriptor and Kodi's add-on have it.
    mkdir "$work/linked"
    ln -s "$core" "$work/linked/boh_intro_libretro.so"
    play_core "the core through a link" "$work/linked/boh_intro_libretro.so" "$prefix/share/boh-intro"
    # A copy in a temporary folder, as RetroArch's second instance makes: the data is found where
    # the package installs it, /usr/share/boh-intro, put there in a mount namespace of its own
    # (as root) so that the machine's own /usr/share is not touched.
    mkdir "$work/copy"
    cp "$core" "$work/copy/"
    if [[ $how == package && $(id -u) -eq 0 ]] && command -v unshare >/dev/null; then
      play_core "a copy of the packaged core" "$work/copy/boh_intro_libretro.so" /usr/share/boh-intro \
        unshare --mount --propagation private sh -c \
        'mount -t tmpfs tmpfs /usr/share && cp -r "$0" /usr/share/boh-intro && exec "$@"' "$prefix/share/boh-intro"
    else
      # Elsewhere: the log names the data folders of the build's prefix and of the package, last.
      configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")/share/boh-intro
      (cd / && "$build/tests/libretro/retro_player" "$work/copy/boh_intro_libretro.so" --frames 2 --out "$work/frames.bin") \
        2>"$work/core.log" || true
      grep -qF "$configured" "$work/core.log" && grep -qF "/usr/share/boh-intro" "$work/core.log" ||
        fail "a copy of the core looked elsewhere: $(cat "$work/core.log")"
    fi
  fi
fi

mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$prefix/bin/boh-intro-capture" --help >"$work/help" 2>&1 || fail "--help ended with $?: $(cat "$work/help")"
grep -q '^Usage: boh-intro-capture' "$work/help" || fail "--help printed: $(head -c 300 "$work/help")"
status=0
"$prefix/bin/boh-intro-capture" --esc 446 >"$work/stdout" 2>"$work/stderr" || status=$?
[[ $status -eq 0 ]] || fail "the installed capture tool ended with $status: $(cat "$work/stdout" "$work/stderr")"
grep -q "Hmm.. We need swapper!" screen.txt || fail "no closing screen"
# A recording to ESC finds the installed font and ends with the closing screen.
if [[ -f $build/vga_font.bin ]]; then
  "$prefix/bin/boh-intro-capture" --esc 446 --record end.mkv --record-size 640x480 >"$work/stdout" 2>"$work/stderr" \
    || fail "the recording ended with $?: $(cat "$work/stderr")"
  [[ ! -s $work/stderr ]] || fail "the recording said: $(cat "$work/stderr")"
fi
echo "ok"
