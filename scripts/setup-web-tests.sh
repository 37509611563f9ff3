#!/usr/bin/env bash
# Installs what the web page's tests and benchmark need: Debian's chromium, npm where node came
# without it, and playwright-core (tests/web/package-lock.json) to drive the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages chromium
command -v npm >/dev/null || ensure_packages npm
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --silent)
fi
