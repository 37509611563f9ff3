#!/usr/bin/env bash
# Builds the programs (as scripts/setup.sh test does, installing what is missing) and makes the
# Debian package build/boh-intro_VERSION_ARCH.deb with CPack.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
(cd build && cpack -G DEB)
ls build/boh-intro_*.deb
