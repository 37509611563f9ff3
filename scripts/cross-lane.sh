#!/usr/bin/env bash
# One architecture's lane of ./test.sh: the cross build with its tests under qemu
# (scripts/build-cross.sh), then its outputs against the x86-64 build in build/
# (scripts/test-cross.sh), with the time each part took.
#
#   scripts/cross-lane.sh ARCH
#
# CTEST_EXCLUDE passes on to scripts/build-cross.sh: the tests it leaves out.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=$1
start=$SECONDS
scripts/build-cross.sh "$arch"
built=$SECONDS
scripts/test-cross.sh "$arch"
echo "$arch lane: build and tests $((built - start)) s, against x86-64 $((SECONDS - built)) s, in all $((SECONDS - start)) s"
