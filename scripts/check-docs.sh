#!/usr/bin/env bash
# Checks that the docs still say what the tree holds, so that a rename or a new option cannot
# leave them behind unseen:
#   - every path of the repository they name (in `code` or as a link) is there: taken from the
#     repository's top, or from the doc's own folder; a brace list (look_vga.{h,cpp}) names each;
#   - a folder's README with a table of its files names every source file of the folder (a
#     brace list names each of its files);
#   - every option the capture tool's manual page and the README give it is in its --help.
# The docs: README.md, docs/*.md and every folder's README.md.
#
#   scripts/check-docs.sh [BUILD_DIR]   the build whose boh-intro-capture answers --help (build)
#
# Not paths of the repository, and not checked: what a build or an install makes (build*/,
# bin/, share/, lib/, the Windows zip's licences/ and source/), places on a user's system
# (/..., ~/..., $VAR/...), URLs, and names with a placeholder in capitals (OUT_DIR/NxN/...).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
failures=0

fail() {
  echo "check-docs: $1" >&2
  failures=$((failures + 1))
}

# Read in full first, so that a git that fails stops the check rather than leaving nothing to check.
listed=$(git ls-files README.md 'docs/*.md' '*/README.md')
mapfile -t docs <<<"$listed"

# The names a doc gives in `code` spans that hold a slash and no space, and its links' targets.
named_paths() {
  grep -o '`[^` ]*/[^` ]*`' "$1" | tr -d '`' || true
  grep -o '](\([^)#:]*\))' "$1" | sed 's/^](//; s/)$//' || true
}

# "a/b.{h,cpp}" as "a/b.h" and "a/b.cpp"; any other name as it is.
expand_braces() {
  if [[ $1 =~ ^([^{]*)\{([^}]*)\}(.*)$ ]]; then
    local choice
    IFS=, read -ra choices <<<"${BASH_REMATCH[2]}"
    for choice in "${choices[@]}"; do echo "${BASH_REMATCH[1]}$choice${BASH_REMATCH[3]}"; done
  else
    echo "$1"
  fi
}

not_in_repository() {
  case $1 in
    /* | '~'* | '$'* | *://* | -* | *'<'* | *'*'* | *'%'*) return 0 ;;
    build/* | build-*/* | bin/* | share/* | lib/* | licences/* | source/*) return 0 ;;
  esac
  [[ ${1%%/*} =~ ^[A-Z_]+$ ]]
}

for doc in "${docs[@]}"; do
  folder=$(dirname "$doc")
  while IFS= read -r named; do
    not_in_repository "$named" && continue
    while IFS= read -r path; do
      path=${path%/}
      # A program is named by its source's name (bench/libretro_bench from bench/libretro_bench.cpp).
      for candidate in "$path" "$folder/$path" "$path.cpp"; do
        [ -e "$candidate" ] && continue 2
      done
      fail "$doc names $path, which is not in the repository"
    done < <(expand_braces "$named")
  done < <(named_paths "$doc" | sort -u)
done

# The names a doc gives in `code` spans, each of a brace list's on its own, without .h or .cpp.
named_sources() {
  local span
  { grep -o '`[^` ]*`' "$1" || true; } | tr -d '`' | while IFS= read -r span; do
    expand_braces "$span"
  done | sed -E 's/\.(h|cpp)$//' | sort -u
}

# A folder's README that has a table of its files ("| file |") names each of its sources, as
# `name`, `name.h` or `name.cpp`, or in a brace list (`sleep_{posix,windows}.cpp`).
for doc in "${docs[@]}"; do
  grep -q '^| file |' "$doc" || continue
  folder=$(dirname "$doc")
  named=$(named_sources "$doc")
  for source in $(git ls-files -- "$folder" | grep -E "^$folder/[^/]+\.(h|cpp)$" | sed -E 's/\.(h|cpp)$//' | sort -u); do
    name=${source##*/}
    grep -qxF -- "$name" <<<"$named" || fail "$doc has a table of its files, but not $name"
  done
done

# The capture tool's options: the manual page's (its \- are hyphens) and those the README gives
# on a line that runs the tool.
capture=$build_dir/boh-intro-capture
if [ -x "$capture" ]; then
  help=$("$capture" --help)
  manual=frontends/capture/boh-intro-capture.1
  documented=$( (sed 's/\\-/-/g' "$manual"; grep 'boh-intro-capture' README.md || true) |
    { grep -o -- '--[a-z][a-z-]*[a-z]' || true; } | sort -u)
  for option in $documented; do
    grep -q -- "$option\b" <<<"$help" || fail "$option is documented but not in boh-intro-capture --help"
  done
else
  fail "no $capture to ask for --help: build first (scripts/setup.sh test)"
fi

if [ "$failures" -ne 0 ]; then
  echo "check-docs: $failures place(s) where the docs no longer say what the tree holds" >&2
  exit 1
fi
echo "The docs name only what is there"
