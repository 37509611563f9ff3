#!/usr/bin/env bash
# Checks that the docs still say what the tree holds, so that a rename or a new option cannot
# leave them behind unseen:
#   - every path of the repository they name is there: in `code`, taken from the repository's
#     top or from the doc's own folder; as a link, from the doc's own folder, as a reader's
#     browser takes it; a brace list (look_vga.{h,cpp}) names each;
#   - a folder's README names every source file of the folder (a brace list names each of its
#     files);
#   - an include probe of the tests includes a header that is there, and its name begins with a
#     folder of the tree and ends with the header's folder;
#   - every option the capture tool's manual page and its reference (docs/capture.md) name, and
#     every option a doc gives it on a line that runs it, is in its --help.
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

# The names a doc gives in `code` spans that hold a slash and no space ("code NAME"), and its
# links' targets ("link NAME").
named_paths() {
  { grep -o '`[^` ]*/[^` ]*`' "$1" || true; } | tr -d '`' | sed 's/^/code /'
  { grep -o '](\([^)#:]*\))' "$1" || true; } | sed 's/^](//; s/)$//; s/^/link /'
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
  while read -r kind named; do
    not_in_repository "$named" && continue
    while IFS= read -r path; do
      path=${path%/}
      if [ "$kind" = link ]; then
        [ -e "$folder/$path" ] && continue
      else
        # A program is named by its source's name (bench/libretro_bench from bench/libretro_bench.cpp).
        for candidate in "$path" "$folder/$path" "$path.cpp"; do
          [ -e "$candidate" ] && continue 2
        done
      fi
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

# A folder's README names each source file of its folder, as `name`, `name.h` or `name.cpp`, or
# in a brace list (`sleep_{posix,windows}.cpp`); the top README is no folder's.
for doc in "${docs[@]}"; do
  [[ $doc == */README.md ]] || continue
  folder=$(dirname "$doc")
  named=$(named_sources "$doc")
  for source in $(git ls-files -- "$folder" | grep -E "^$folder/[^/]+\.(h|cpp)$" | sed -E 's/\.(h|cpp)$//' | sort -u); do
    name=${source##*/}
    grep -qxF -- "$name" <<<"$named" && continue
    fail "$doc does not name $name, a file of its folder"
  done
done

# The include probes (intro_include_probe in the tests' CMakeLists.txt): the header a probe
# includes is there (a refused include of a header that has gone would pass for ever), and the
# probe's name begins with a folder of the tree (the layer it stands in for) and ends with the
# header's folder: host_reaches_up_to_shared, for "frontends/shared/rgb.h".
listed=$(git ls-files)
folders=$(dirname $listed | tr '/' '\n' | grep -v '^\.$' | sort -u)
listed=$(git ls-files '*CMakeLists.txt')
mapfile -t lists <<<"$listed"
while read -r list name header; do
  [ -n "$name" ] || continue
  [ -e "$header" ] || fail "$list: the probe $name includes $header, which is not in the repository"
  header_folder=$(basename "$(dirname "$header")")
  [[ $name == *_"$header_folder" ]] || fail "$list: the probe $name does not end with the folder of $header ($header_folder)"
  begins=0
  while IFS= read -r folder; do
    [[ $name == "$folder"_* ]] && begins=1 && break
  done <<<"$folders"
  [ "$begins" -eq 1 ] || fail "$list: the probe $name does not begin with a folder of the tree"
done < <(for list in "${lists[@]}"; do
  [ -n "$list" ] || continue
  sed -nE 's/^[[:space:]]*intro_include_probe\(([a-z0-9_]+) [A-Za-z0-9_]+ "([^"]+)".*/\1 \2/p' "$list" | sed "s|^|$list |"
done)

# The capture tool's options: the manual page's (its \- are hyphens), its reference's, and those
# any doc gives on a line that runs the tool.
capture=$build_dir/boh-intro-capture
if [ -x "$capture" ]; then
  help=$("$capture" --help)
  manual=frontends/capture/boh-intro-capture.1
  reference=docs/capture.md
  [ -e "$reference" ] || fail "no $reference, the capture tool's reference, to check its options"
  documented=$( (sed 's/\\-/-/g' "$manual"; cat "$reference" 2>/dev/null; grep -h 'boh-intro-capture' "${docs[@]}" || true) |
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
