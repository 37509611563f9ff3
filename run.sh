#!/usr/bin/env bash
# Installs what is missing, builds, and starts the show in its window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cd build
exec ./intro
