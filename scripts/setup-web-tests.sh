#!/usr/bin/env bash
# Installs what the web page's tests and benchmark need: node (Debian's nodejs where there is
# none), npm where node came without it, Debian's chromium, and playwright-core at the version
# tests/web/package-lock.json pins, to drive the browser. Runs before CMake configures the tests,
# which look for node.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
command -v node >/dev/null || ensure_packages nodejs
command -v npm >/dev/null || ensure_packages npm
ensure_packages chromium
# A checkout that moved to another pinned version installs that one.
wanted=$(node -p 'require("./tests/web/package-lock.json").packages["node_modules/playwright-core"].version')
have=$(node -p 'require("./tests/web/node_modules/playwright-core/package.json").version' 2>/dev/null || true)
if [ "$have" != "$wanted" ]; then
  (cd tests/web && npm ci --no-audit --no-fund --silent)
fi
