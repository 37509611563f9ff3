#!/usr/bin/env bash
# Installs everything, builds with warnings as errors, and runs every test: once in the release
# build (with the web page in headless chromium) and once more with AddressSanitizer and
# UndefinedBehaviorSanitizer.
#   ./test.sh          everything, as CI runs it
#   ./test.sh quick    at work: the format check, the release build, the docs' check
#                      (scripts/check-docs.sh) and the unit tests only
#                      (none that plays a program, a window, the page or the core; no
#                      sanitizers, fuzzer or Windows build)
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

if [ "${1:-}" = quick ]; then
  scripts/check-format.sh
  CMAKE_EXTRA_ARGS="-DINTRO_WERROR=ON" scripts/setup.sh test
  scripts/check-docs.sh build
  (cd build && ctest --output-on-failure --no-tests=error -j"$jobs" -LE 'window|web|libretro|program')
  exit
fi
[ $# -eq 0 ] || { echo "usage: ./test.sh [quick]" >&2; exit 2; }

# The sources as .clang-format formats them.
scripts/check-format.sh

CMAKE_EXTRA_ARGS="-DINTRO_WERROR=ON -DINTRO_WEB_TESTS=ON" scripts/setup.sh test
# Every path the docs name is there, every option they give the capture tool is in its --help.
scripts/check-docs.sh build
scripts/build-web.sh
scripts/setup-web-tests.sh
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

BUILD_DIR=build-sanitize BUILD_TYPE=Debug \
  CMAKE_EXTRA_ARGS="-DINTRO_WERROR=ON -DINTRO_SANITIZE=ON -DINTRO_BENCHMARKS=OFF" scripts/setup.sh test
# The window's own tests drive a real X server and SDL, whose libraries the sanitizers would
# report rather than our code; the release run above covers them. The page's tests run the
# WebAssembly build, which the sanitizers cannot see into.
(cd build-sanitize && ctest --output-on-failure --no-tests=error -j"$jobs" -LE 'window|web')

# The picture-path fuzzer for a bounded time: any finding fails the run (scripts/fuzz.sh).
scripts/fuzz.sh "${FUZZ_SECONDS:-25}"

# The Windows build, cross-built with MinGW-w64 and tested under Wine and Xvfb against the
# release build above (scripts/test-windows.sh).
echo "=== The Windows build"
scripts/test-windows.sh
