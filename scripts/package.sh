#!/usr/bin/env bash
# Builds the programs (as scripts/setup.sh test does, installing what is missing) and makes the
# Debian package build/boh-intro_VERSION_ARCH.deb with CPack.
#
#   scripts/package.sh          this machine's architecture, in build/
#   scripts/package.sh ARCH     arm64 or armhf, cross-built (scripts/build-cross.sh, without its
#                               tests): build-cross/ARCH/boh-intro_VERSION_ARCH.deb and the
#                               core's zip beside it
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
  case "$1" in
    arm64 | armhf) scripts/build-cross.sh "$1" --no-test
                   ls build-cross/"$1"/boh-intro_*.deb build-cross/"$1"/boh-intro-*-libretro-"$1".zip
                   exit ;;
    *) echo "usage: scripts/package.sh [arm64|armhf]" >&2; exit 2 ;;
  esac
fi
scripts/setup.sh test
(cd build && cpack -G DEB)
ls build/boh-intro_*.deb
