#!/usr/bin/env bash
# Cross-builds the intro for 64-bit Windows on Debian, with MinGW-w64, and tests it under Wine.
#
#   scripts/build-windows.sh
#
# Debian has MinGW builds of zlib but not of SDL2, libpng, x264 or FFmpeg: those are built here,
# static, from Debian's own source packages (the versions Debian ships, with Debian's patches),
# once, into build-windows/prefix. A stamp per library in build-windows/stamps makes later runs
# skip it; delete the stamp (or build-windows/) to build it again. Then the project is configured
# with cmake/mingw-w64-x86_64.cmake into build-windows/project and built (the libretro core
# boh_intro_libretro.dll too, against the libretro.h of Debian's retroarch-dev), and
# its tests run under Wine through ctest. Last, build-windows/boh-intro-VERSION-windows-x64.zip is
# made (what is in it: make_zip); scripts/test-windows.sh checks it.
#
# What each library is, in which version and under which licence, and the licence texts, end up
# in build-windows/licences/ for the zip. The time each library took is in
# build-windows/build-times.txt.
#
# Installs what is missing as the other set-up scripts do (as root with apt-get; otherwise it
# names the packages), including a deb-src entry for apt-get source.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

top=$root/build-windows
sources=$top/src
prefix=$top/prefix
stamps=$top/stamps
logs=$top/logs
licences=$top/licences
project=$top/project
toolchain=$root/cmake/mingw-w64-x86_64.cmake
triplet=x86_64-w64-mingw32
# Others share the machine: the library builds use at most eight jobs unless told otherwise.
jobs=${JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
  cmake make ninja-build pkg-config nasm dpkg-dev xz-utils python3 zip git
  wine64
  # The VGA font a recording's closing screen is drawn in, converted by the native build.
  console-data
  # Built for Windows from their sources or used as headers only: the test framework, the
  # capture tool's command-line parser and JSON writer, and the libretro API's header.
  googletest libcli11-dev nlohmann-json3-dev retroarch-dev
)
# libretro.h, declarations only and the same for every target; the toolchain file keeps CMake's
# search inside the Windows prefix, so the build is told where Debian's is.
libretro_api=/usr/include/libretro-common

# Debian's source packages: ensure_source_entries, fetch_source (into $sources, logs in $logs).
source scripts/debian-sources.sh

# --- The libraries ------------------------------------------------------------------------------

# CMake projects configured with the same toolchain file as the intro, installed into the prefix.
cmake_library() {
  local source=$1 build=$2
  shift 2
  rm -rf "$build"
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DINTRO_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$build" -j"$jobs"
  cmake --install "$build"
}

build_sdl2() {
  cmake_library "$sources/libsdl2" "$top/build/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_libpng() {
  cmake_library "$sources/libpng1.6" "$top/build/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
}

build_googletest() {
  # The googletest package ships its sources (with GoogleMock) in /usr/src/googletest.
  cmake_library /usr/src/googletest "$top/build/googletest"
}

# Autotools-style configure scripts take the cross compilers from the environment.
cross_environment() {
  export CC=$triplet-gcc-posix CXX=$triplet-g++-posix AR=$triplet-gcc-ar-posix
  export RANLIB=$triplet-gcc-ranlib-posix STRIP=$triplet-strip
  export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:/usr/$triplet/lib/pkgconfig PKG_CONFIG_PATH=
}

build_x264() {
  local build=$top/build/x264
  rm -rf "$build" && cp -a "$sources/x264" "$build"
  ( cross_environment
    cd "$build"
    ./configure --host="$triplet" --cross-prefix="$triplet-" --prefix="$prefix" \
      --enable-static --disable-cli --disable-opencl
    make -j"$jobs"
    make install )
}

# Only what the recorder uses (frontends/capture/recording/format_profile.cpp): the FFV1, libx264,
# GIF and APNG encoders, the matroska, mp4, gif and apng muxers, the file protocol and swscale.
# Windows' own threads for FFV1's slices; nothing else is detected, so the build cannot pick up a
# library the exe would then need.
build_ffmpeg() {
  local build=$top/build/ffmpeg
  rm -rf "$build" && mkdir -p "$build"
  ( cross_environment
    cd "$build"
    "$sources/ffmpeg/configure" --prefix="$prefix" --enable-cross-compile --target-os=mingw32 --arch=x86_64 \
      --cross-prefix="$triplet-" --cc="$CC" --cxx="$CXX" --ar="$AR" --ranlib="$RANLIB" \
      --pkg-config=pkg-config --pkg-config-flags=--static \
      --enable-static --disable-shared --disable-programs --disable-doc --disable-debug \
      --disable-autodetect --enable-w32threads --enable-zlib \
      --enable-gpl --enable-libx264 \
      --disable-everything --disable-avdevice --disable-avfilter --disable-postproc --disable-swresample \
      --disable-network --enable-swscale \
      --enable-encoder=ffv1,libx264,gif,apng --enable-muxer=matroska,mp4,gif,apng --enable-protocol=file
    make -j"$jobs"
    make install )
}

# CLI11 and nlohmann's JSON are headers only: Debian's headers and CMake package files, copied
# into the prefix so the cross build finds them there and never looks into the build machine's
# /usr/include (whose glibc headers would shadow MinGW's).
install_header_libraries() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -a /usr/include/CLI /usr/include/nlohmann "$prefix/include/"
  cp -a /usr/share/cmake/CLI11 /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

# library NAME [SOURCE-PACKAGE] FUNCTION: fetches the source package, then runs FUNCTION once,
# its output in logs/NAME.log, and notes the time the build took (the fetch not counted). Each
# build starts from a clean build folder: a missing stamp means a whole build again.
library() {
  local name=$1 package= function start
  (($# == 3)) && package=$2
  function=${!#}
  if [ -f "$stamps/$name" ]; then
    echo "$name: built before (remove $stamps/$name to build it again)"
    return 0
  fi
  [ -z "$package" ] || fetch_source "$package"
  echo "$name: building (log: $logs/$name.log)"
  start=$SECONDS
  if ! "$function" >"$logs/$name.log" 2>&1; then
    tail -n 30 "$logs/$name.log" >&2
    echo "$name: the build failed; the whole log is $logs/$name.log" >&2
    exit 1
  fi
  sed -i "/^$name /d" "$top/build-times.txt" 2>/dev/null || true
  printf '%s %d s\n' "$name" $((SECONDS - start)) | tee -a "$top/build-times.txt"
  touch "$stamps/$name"
}

# --- Licences -----------------------------------------------------------------------------------

installed_version() { dpkg-query -W -f='${Version}' "$1"; }

# The licence texts of everything linked into the exes, from the sources they were built from
# (or, for what comes from Debian's MinGW packages, from those packages), and THIRD-PARTY.txt
# with each one's version and what its licence asks of whoever hands out the exes.
collect_licences() {
  rm -rf "$licences" && mkdir -p "$licences"
  cp "$sources/libsdl2/LICENSE.txt" "$licences/SDL2-LICENSE.txt"
  cp "$sources/libpng1.6/LICENSE" "$licences/libpng-LICENSE.txt"
  cp "$sources/x264/COPYING" "$licences/x264-COPYING.txt"
  cp "$sources/ffmpeg/LICENSE.md" "$licences/FFmpeg-LICENSE.md"
  cp "$sources/ffmpeg/COPYING.GPLv2" "$licences/FFmpeg-COPYING.GPLv2.txt"
  cp "$sources/ffmpeg/COPYING.LGPLv2.1" "$licences/FFmpeg-COPYING.LGPLv2.1.txt"
  cp /usr/share/doc/libz-mingw-w64-dev/copyright "$licences/zlib-copyright.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licences/MinGW-w64-runtime-copyright.txt"
  cp /usr/share/doc/libcli11-dev/copyright "$licences/CLI11-copyright.txt"
  cp /usr/share/doc/nlohmann-json3-dev/copyright "$licences/nlohmann-json-copyright.txt"
  cp "$root/LICENSE" "$licences/boh-intro-LICENSE.txt"
  # The libretro API's header, declarations only: its notice is the comment it opens with.
  sed '/\*\//q' "$libretro_api/libretro.h" >"$licences/libretro-LICENSE.txt"
  sed -e "s/@SDL2@/$(cat "$sources/libsdl2.version")/" \
      -e "s/@LIBPNG@/$(cat "$sources/libpng1.6.version")/" \
      -e "s/@X264@/$(cat "$sources/x264.version")/" \
      -e "s/@FFMPEG@/$(cat "$sources/ffmpeg.version")/" \
      -e "s/@ZLIB@/$(installed_version libz-mingw-w64-dev)/" \
      -e "s/@MINGW@/$(installed_version mingw-w64-x86-64-dev)/" \
      -e "s/@GCC@/$(installed_version g++-mingw-w64-x86-64-posix)/" \
      -e "s/@CLI11@/$(installed_version libcli11-dev)/" \
      -e "s/@JSON@/$(installed_version nlohmann-json3-dev)/" \
      -e "s/@LIBRETRO_H@/$(installed_version retroarch-dev) (Debian package retroarch-dev)/" \
      "$root/scripts/windows-third-party.txt" >"$licences/THIRD-PARTY.txt"
}

# --- The intro ----------------------------------------------------------------------------------

configure_project() {
  cmake -S "$root" -B "$project" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DINTRO_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DINTRO_WERROR=ON -DINTRO_BENCHMARKS=OFF -DINTRO_LIBRETRO_API_DIR="$libretro_api" \
    >"$logs/project-configure.log" 2>&1 || {
    cat "$logs/project-configure.log" >&2
    exit 1
  }
}

# Builds all it can: Ninja compiles every source even where another target's failed (make stops
# at the first library that does not build), so that one source that does not compile for
# Windows yet hides no other. The errors are in logs/project-build.log. True when all of it built.
build_project() {
  cmake --build "$project" -j"$jobs" -- -k 0 >"$logs/project-build.log" 2>&1
}

# The Wine prefix the toolchain file runs Windows programs in, made before the build runs any:
# the first start of Wine in a new prefix takes a while, and the build starts several at once.
prepare_wine() {
  [ -f "$top/wine/system.reg" ] && return 0
  WINEPREFIX=$top/wine WINEDEBUG=-all /usr/lib/wine/wine64 wineboot --init >"$logs/wine.log" 2>&1
  WINEPREFIX=$top/wine /usr/lib/wine/wineserver --wait
}

# The tests whose program was not built, one name a line: their command names an exe that is not
# there, or CMake's placeholder for a test list it could not discover.
tests_without_program() {
  ctest --test-dir "$project" --show-only=json-v1 | python3 -c '
import json, os, sys
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command", [])
    programs = [a for a in command if a.endswith((".exe", "_NOT_BUILT"))]
    if not command or any(not os.path.exists(p) for p in programs):
        print(test["name"])'
}

# The tests under Wine (the toolchain file makes Wine the emulator). While some of the intro does
# not build yet (test_project 0), only the tests whose programs did build. Wine now and then fails
# to start one of the many programs started at once (the test then fails in a hundredth of a
# second with no output at all), so a test that fails runs once more: one that fails twice fails.
test_project() {
  local exclude=() names
  if ! (($1)); then
    names=$(tests_without_program | sed 's/[][\.*^$+?(){}|]/\\&/g' | paste -sd '|')
    [ -z "$names" ] || exclude=(-E "^($names)\$")
  fi
  (cd "$project" && ctest --output-on-failure --no-tests=error --repeat until-pass:2 -j"$jobs" "${exclude[@]}")
}

# --- The zip ------------------------------------------------------------------------------------

version() { sed -nE 's/^project\(boh-intro VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt"; }

# The show's picture made by the build machine's own picture tool (a host build of just that
# tool, in build-windows/native): the file the Linux build makes. The cross build's own, made by
# picture.exe under Wine while building, must be the same to the byte.
native_picture() {
  local native=$top/native
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DINTRO_WINDOW=OFF -DINTRO_CAPTURE=OFF \
    -DBUILD_TESTING=OFF -DINTRO_BENCHMARKS=OFF >"$logs/native-picture.log" 2>&1 &&
    cmake --build "$native" -j"$jobs" --target picture_file vga_font_file >>"$logs/native-picture.log" 2>&1 || {
    cat "$logs/native-picture.log" >&2
    exit 1
  }
  cmp "$native/boh_j.dat" "$project/boh_j.dat" || {
    echo "picture.exe under Wine made another boh_j.dat than the native picture tool" >&2
    exit 1
  }
}

# The text files the zip's readers open in Notepad: Windows line ends.
with_crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

# build-windows/boh-intro-VERSION-windows-x64.zip: the stripped exes, the stripped libretro core
# and its information file beside them (the core finds the picture and the font beside itself),
# the picture, README.txt, the licences (THIRD-PARTY.txt says what is whose), the written offer of
# the capture tool's source and the intro's own source, which is what the GPL asks of the capture
# tool.
make_zip() {
  local v name stage
  v=$(version)
  name=boh-intro-$v-windows-x64
  stage=$top/zip/$name
  rm -rf "$top/zip" "$top/$name.zip"
  mkdir -p "$stage/licences" "$stage/source"
  $triplet-strip -o "$stage/boh-intro.exe" "$project/boh-intro.exe"
  $triplet-strip -o "$stage/boh-intro-capture.exe" "$project/boh-intro-capture.exe"
  $triplet-strip -o "$stage/boh_intro_libretro.dll" "$project/boh_intro_libretro.dll"
  cp "$project/boh_intro_libretro.info" "$stage/"
  cp "$top/native/boh_j.dat" "$top/native/vga_font.bin" "$stage/"
  sed "s/@VERSION@/$v/g" "$root/scripts/windows-readme.txt" >"$top/zip/README.txt"
  with_crlf "$top/zip/README.txt" "$stage/README.txt"
  local file
  for file in "$licences"/*; do with_crlf "$file" "$stage/licences/$(basename "$file")"; done
  sed -e "s/@VERSION@/$v/g" -e "s/@FFMPEG@/$(cat "$sources/ffmpeg.version")/g" \
      -e "s/@X264@/$(cat "$sources/x264.version")/g" -e "s/@SDL2@/$(cat "$sources/libsdl2.version")/g" \
      -e "s/@LIBPNG@/$(cat "$sources/libpng1.6.version")/g" \
      "$root/scripts/windows-source-offer.txt" >"$top/zip/SOURCE-OFFER.txt"
  with_crlf "$top/zip/SOURCE-OFFER.txt" "$stage/licences/SOURCE-OFFER.txt"
  # The tree as committed, with what the working tree changes in it (a stash commit, or HEAD).
  local tree
  tree=$(cd "$root" && git stash create)
  (cd "$root" && git archive --format=tar.gz --prefix="boh-intro-$v/" -o "$stage/source/boh-intro-$v-source.tar.gz" "${tree:-HEAD}")
  (cd "$top/zip" && TZ=UTC zip -qrX "$top/$name.zip" "$name")
  echo "Made $top/$name.zip"
}

main() {
  source scripts/packages.sh
  ensure_packages "${packages[@]}"
  mkdir -p "$sources" "$prefix" "$stamps" "$logs"
  ensure_source_entries

  library sdl2 libsdl2 build_sdl2
  library libpng libpng1.6 build_libpng
  library x264 x264 build_x264
  library ffmpeg ffmpeg build_ffmpeg
  library googletest build_googletest
  library header-libraries install_header_libraries
  collect_licences

  prepare_wine
  local start=$SECONDS
  configure_project
  local complete=1
  if ! build_project; then
    complete=0
    echo "Some of the intro does not build for Windows yet; the errors:" >&2
    grep -E '^(/|[a-z]).*: (fatal )?error:|^FAILED:' "$logs/project-build.log" >&2
    echo "(the whole log: $logs/project-build.log)" >&2
  fi
  printf 'project %d s\n' $((SECONDS - start)) | tee "$logs/project-times.txt"
  test_project "$complete"
  ((complete)) || exit 1

  local start=$SECONDS
  native_picture
  make_zip
  printf 'zip %d s\n' $((SECONDS - start)) >>"$logs/project-times.txt"
}

main "$@"
