#!/usr/bin/env bash
# Installs what the intro needs, then configures and builds it.
#
#   scripts/setup.sh run    the window program and its picture: what a viewer needs
#   scripts/setup.sh test   everything: the capture tool, the tests and the benchmarks
#
# On Debian, as root, it installs the missing packages itself; otherwise it names them. Where
# there is no dpkg it tries the build and names what CMake could not find.
set -euo pipefail
cd "$(dirname "$0")/.."

profile=${1:-test}
run_packages=(cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev)
capture_packages=(libcli11-dev nlohmann-json3-dev libavformat-dev libavcodec-dev libswscale-dev
                  libavutil-dev)
test_packages=(git libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick bsdutils ffmpeg
               clang-14 libclang-rt-14-dev groff-base desktop-file-utils dpkg-dev
               console-data retroarch retroarch-dev dbus libgl1-mesa-dri clang-format-14
               python3-gi gir1.2-retro-1 kodi kodi-game-libretro)
case "$profile" in
  # Every choice is passed, so one build folder can serve both in turn.
  run) packages=("${run_packages[@]}")
       cmake_args=(-DINTRO_WINDOW=ON -DINTRO_CAPTURE=OFF -DBUILD_TESTING=OFF -DINTRO_BENCHMARKS=OFF) ;;
  test) packages=("${run_packages[@]}" "${capture_packages[@]}" "${test_packages[@]}")
        cmake_args=(-DINTRO_WINDOW=ON -DINTRO_CAPTURE=ON -DBUILD_TESTING=ON -DINTRO_BENCHMARKS=ON) ;;
  *) echo "usage: scripts/setup.sh [run|test]" >&2; exit 2 ;;
esac

source scripts/packages.sh
ensure_packages "${packages[@]}"

build_type=${BUILD_TYPE:-Release}
build_dir=${BUILD_DIR:-build}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# shellcheck disable=SC2086  # CMAKE_EXTRA_ARGS is a list of words
if ! cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" "${cmake_args[@]}" ${CMAKE_EXTRA_ARGS:-} >"$log" 2>&1; then
  cat "$log" >&2
  echo >&2
  echo "CMake could not configure the build. What it could not find:" >&2
  grep -E "Could NOT find|Could not find|No package '.*' found|Package '[^']*'.* not found" "$log" | sed 's/^/  /' >&2 || echo "  (see above)" >&2
  exit 1
fi
if [ "$profile" = run ]; then
  cmake --build "$build_dir" -j"$(nproc)" --target boh-intro picture_file
else
  cmake --build "$build_dir" -j"$(nproc)"
fi
