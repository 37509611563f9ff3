#!/usr/bin/env bash
# Installs what the window needs, builds it and its picture, and starts the show.
#   ./run.sh web    builds the web page and serves it on 127.0.0.1 (port 8000, or PORT).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = web ]; then
  scripts/build-web.sh
  source scripts/packages.sh
  command -v python3 >/dev/null || ensure_packages python3
  port=${PORT:-8000}
  echo "The show plays at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi
scripts/setup.sh run
# Built either way; a machine with no display (a server, a fresh container) is told so in one line.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  echo "Built build/boh-intro, but there is no display to open its window on (DISPLAY and WAYLAND_DISPLAY are unset): run it on a desktop, or as xvfb-run build/boh-intro" >&2
  exit 1
fi
exec build/boh-intro  # finds its picture beside itself
