#!/usr/bin/env bash
# Fails, naming each file, where a C++ source of the tree is not as .clang-format formats it.
#   scripts/check-format.sh          check
#   scripts/check-format.sh --fix    format them in place
# The formatter's version is pinned: another version may format the same file otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages clang-format-14 git
# Read in full first, so that a git that fails stops the check rather than leaving nothing to check.
listed=$(git ls-files '*.cpp' '*.h')
mapfile -t sources <<<"$listed"
if [ "${1:-}" = --fix ]; then
  clang-format-14 -i "${sources[@]}"
  exit 0
fi
unformatted=()
for file in "${sources[@]}"; do
  if ! clang-format-14 --dry-run -Werror "$file" 2>/dev/null; then unformatted+=("$file"); fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted (scripts/check-format.sh --fix formats them):\n' >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "every C++ source is formatted"
