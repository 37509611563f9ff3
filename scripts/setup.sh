#!/usr/bin/env bash
# Installs what the intro needs to build, run and test, then builds it.
# As root it installs the missing Debian packages itself; otherwise it names them.
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev
          libpng-dev libx11-dev libxext-dev libcli11-dev nlohmann-json3-dev xvfb xdotool x11-apps imagemagick
          bsdutils)

source "$(dirname "$0")/packages.sh"
ensure_packages "${packages[@]}"

build_type=${BUILD_TYPE:-Release}
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" ${CMAKE_EXTRA_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
