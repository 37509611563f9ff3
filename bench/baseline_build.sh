#!/usr/bin/env bash
# Builds one program of an older commit, once, for a bench to run beside this build, and prints
# the path of the program. Sourced by the benches or run from the build folder:
#   bash ../bench/baseline_build.sh REV TARGET
# The commit's tree is taken with `git archive` (no worktree, nothing of the repository touched)
# into bench-baseline/COMMIT/ under the build folder and built there in Release; a program already
# built for that commit is used as it is. BUILD_JOBS (default: the processors) bounds the build.
# The program runs from this build folder, so it reads this build's picture.
set -euo pipefail

baseline_program() {
  local rev=$1 target=$2
  local top commit cache
  top=$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)
  commit=$(git -C "$top" rev-parse --verify --quiet "$rev^{commit}") || {
    echo "baseline: no commit $rev" >&2
    return 1
  }
  cache="$PWD/bench-baseline/$commit"
  if [[ ! -x $cache/build/$target ]]; then
    echo "baseline: building $target of $(git -C "$top" log -1 --format='%h %s' "$commit" | cut -c1-60) in $cache" >&2
    rm -rf "$cache/source"
    mkdir -p "$cache/source"
    git -C "$top" archive "$commit" | tar -x -C "$cache/source"
    # Every program of that commit but the one wanted off, so only what it needs is built.
    cmake -S "$cache/source" -B "$cache/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DINTRO_BENCHMARKS=OFF -DINTRO_WINDOW="$([[ $target == boh-intro ]] && echo ON || echo OFF)" \
      -DINTRO_CAPTURE="$([[ $target == boh-intro-capture ]] && echo ON || echo OFF)" -DINTRO_LIBRETRO=OFF \
      >"$cache/configure.log" 2>&1 || {
      echo "baseline: cannot configure $commit (see $cache/configure.log)" >&2
      return 1
    }
    cmake --build "$cache/build" -j"${BUILD_JOBS:-$(nproc)}" --target "$target" >"$cache/build.log" 2>&1 || {
      echo "baseline: cannot build $target of $commit (see $cache/build.log)" >&2
      return 1
    }
  fi
  echo "$cache/build/$target"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  [[ $# -eq 2 ]] || {
    echo "usage: bash ../bench/baseline_build.sh REV TARGET" >&2
    exit 2
  }
  baseline_program "$1" "$2"
fi
