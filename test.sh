#!/usr/bin/env bash
# Installs everything, builds with warnings as errors, and runs every test: once in the release
# build and once more with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

CMAKE_EXTRA_ARGS="-DINTRO_WERROR=ON" scripts/setup.sh test
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

BUILD_DIR=build-sanitize BUILD_TYPE=Debug \
  CMAKE_EXTRA_ARGS="-DINTRO_WERROR=ON -DINTRO_SANITIZE=ON -DINTRO_BENCHMARKS=OFF" scripts/setup.sh test
# The window's own tests drive a real X server and SDL, whose libraries the sanitizers would
# report rather than our code; the release run above covers them.
(cd build-sanitize && ctest --output-on-failure --no-tests=error -j"$jobs" -LE window)
