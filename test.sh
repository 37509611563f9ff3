#!/usr/bin/env bash
# Installs everything, builds with warnings as errors, and runs every test: once in the release
# build (with the web page in headless chromium) and once more with AddressSanitizer and
# UndefinedBehaviorSanitizer; the DOS program in DOSBox; the Windows build under Wine; and,
# beside those, the builds for arm64, armhf and s390x under qemu-user, held against the release
# build.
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

# stage NAME: a heading with the time the run has taken so far, so that a log shows each part's.
stage() { echo "=== $1 ($((SECONDS / 60)) min $((SECONDS % 60)) s in)"; }

# The sources as .clang-format formats them.
stage "The format check"
scripts/check-format.sh

# The packages of the cross lanes below, installed now, one after another: the lanes then run
# beside the rest without waiting for the package manager's lock or each other.
cross_lanes=(arm64 armhf s390x)
stage "The cross lanes' packages"
for arch in "${cross_lanes[@]}"; do scripts/build-cross.sh "$arch" --packages; done

stage "The release build and its tests"
# node, chromium and playwright-core before CMake configures the page's tests, which look for node.
scripts/setup-web-tests.sh
CMAKE_EXTRA_ARGS="-DINTRO_WERROR=ON -DINTRO_WEB_TESTS=ON" scripts/setup.sh test
# Every path the docs name is there, every option they give the capture tool is in its --help.
scripts/check-docs.sh build
scripts/build-web.sh
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

stage "The sanitizer build and its tests"
BUILD_DIR=build-sanitize BUILD_TYPE=Debug \
  CMAKE_EXTRA_ARGS="-DINTRO_WERROR=ON -DINTRO_SANITIZE=ON -DINTRO_BENCHMARKS=OFF" scripts/setup.sh test
# The window's own tests drive a real X server and SDL, whose libraries the sanitizers would
# report rather than our code; the release run above covers them. The page's tests run the
# WebAssembly build, which the sanitizers cannot see into.
(cd build-sanitize && ctest --output-on-failure --no-tests=error -j"$jobs" -LE 'window|web')

# The picture-path fuzzer for a bounded time: any finding fails the run (scripts/fuzz.sh).
stage "The fuzzers"
scripts/fuzz.sh "${FUZZ_SECONDS:-25}"

# The DOS program (scripts/build-dos.sh) in Debian's DOSBox under Xvfb, against the release
# build's capture tool (tests/dos/dos_show_test.sh); before the cross lanes load the machine.
stage "The DOS program"
scripts/build-dos.sh
tests/dos/dos_show_test.sh build

# The cross lanes (scripts/cross-lane.sh): each architecture built, its tests run under qemu and
# its outputs held against the release build, in the background while the Windows build and its
# tests go on, each in build-cross/ARCH-lane.log, a quarter of the cores each. They start after
# the x86-64 test runs, whose recordings have time limits that a loaded machine overruns. The
# tests of the recorder's formats and sizes (FFmpeg's encoders, the same code on every
# processor, and the slowest under emulation) run on arm64 alone, and only on eight cores or
# more: scripts/test-cross.sh holds every lane's lossless recordings against x86-64's.
recording_tests='^(Recording|RecordingFrameShape|RecordingClosingScreen)\.|LosslessRecording'
lane_jobs=$((jobs / 4 > 0 ? jobs / 4 : 1))
mkdir -p build-cross
declare -A lane_pids
stop_lanes() {
  local arch
  for arch in "${!lane_pids[@]}"; do kill -- -"${lane_pids[$arch]}" 2>/dev/null || true; done
}
trap stop_lanes EXIT
for arch in "${cross_lanes[@]}"; do
  exclude=$recording_tests
  [[ $arch == arm64 && $jobs -ge 8 ]] && exclude=""
  # In a process group of its own, so that a run that stops early stops the lane's programs too.
  JOBS=$lane_jobs CTEST_EXCLUDE=$exclude setsid scripts/cross-lane.sh "$arch" >"build-cross/$arch-lane.log" 2>&1 &
  lane_pids[$arch]=$!
done

# The Windows build, cross-built with MinGW-w64 and tested under Wine and Xvfb against the
# release build above (scripts/test-windows.sh).
stage "The Windows build (the cross lanes beside it)"
scripts/test-windows.sh

stage "The cross lanes"
lanes_failed=0
for arch in "${cross_lanes[@]}"; do
  if wait "${lane_pids[$arch]}"; then
    tail -n 1 "build-cross/$arch-lane.log"
  else
    tail -n 60 "build-cross/$arch-lane.log" >&2
    echo "The $arch lane failed; its whole log is build-cross/$arch-lane.log" >&2
    lanes_failed=1
  fi
  unset "lane_pids[$arch]"
done
((lanes_failed == 0))
stage "Every lane passed"
