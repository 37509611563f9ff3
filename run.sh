#!/usr/bin/env bash
# Installs what the window needs, builds it and its picture, and starts the show.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh run
exec build/boh-intro  # finds its picture beside itself
