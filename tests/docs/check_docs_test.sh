#!/usr/bin/env bash
# scripts/check-docs.sh on a small tree of its own: as it is, the check passes; each case breaks
# it in one way (a path the docs name that is not there, a source its folder's table leaves out,
# an option the capture tool's --help does not have) and the check must fail, saying so.
#   tests/docs/check_docs_test.sh SCRIPT
set -euo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tree: a README that names a file and links a doc, a folder with a table of its files, the
# capture tool's manual page, and a stand-in tool whose --help has its one option.
make_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{scripts,docs,host,frontends/capture,build}
  cd "$work/tree"
  cp "$script" scripts/check-docs.sh
  printf '# tree\nThe files are in `host/files.h`; see [the notes](docs/notes.md).\n' >README.md
  printf '# notes\n`../host/files.h` from here.\n' >docs/notes.md
  printf '# host\n| file | gives |\n|---|---|\n| `files` | files |\n' >host/README.md
  touch host/files.h host/files.cpp
  printf '.TP\n.B \\-\\-until " N"\n' >frontends/capture/boh-intro-capture.1
  printf '#!/bin/sh\necho "  --until N   stop"\n' >build/boh-intro-capture
  chmod +x build/boh-intro-capture
  git init -q . && git add -A
}

failed=0
expect() {  # expect pass|fail WHAT [words the failure says]
  local outcome=$1 what=$2 says=${3:-}
  local said status=0
  said=$(scripts/check-docs.sh build 2>&1) || status=$?
  if [ "$outcome" = pass ] && [ "$status" -ne 0 ]; then
    echo "FAIL $what: the check failed: $said"
    failed=1
  elif [ "$outcome" = fail ] && { [ "$status" -eq 0 ] || ! grep -qF -- "$says" <<<"$said"; }; then
    echo "FAIL $what: expected a failure saying '$says', got status $status: $said"
    failed=1
  else
    echo "ok   $what"
  fi
}

make_tree
expect pass "the tree as it is"

make_tree
printf 'Also `host/gone.h`.\n' >>README.md && git add -A
expect fail "a path the README names that is not there" "README.md names host/gone.h"

make_tree
printf '[old](../docs/old.md)\n' >>docs/notes.md && git add -A
expect fail "a link to a doc that is not there" "docs/notes.md names ../docs/old.md"

make_tree
printf 'In `frontends/looks/look_vga.{h,cc}`.\n' >>README.md && git add -A
expect fail "a brace list, one of whose files is not there" "names frontends/looks/look_vga.h"

make_tree
touch host/more.cpp && git add -A
expect fail "a source the folder's table of files leaves out" "host/README.md has a table of its files, but not more"

make_tree
printf '.TP\n.B \\-\\-record\\-size " WxH"\n' >>frontends/capture/boh-intro-capture.1 && git add -A
expect fail "an option of the manual page the tool's --help lacks" "--record-size is documented"

make_tree
printf 'Run `build/made.txt` and see `~/.config/x/y` or `$HOME/x/y`.\n' >>README.md && git add -A
expect pass "what a build makes and places on a user's system are not the repository's"

if [ "$failed" -ne 0 ]; then
  echo "check-docs.sh does not check what it says"
  exit 1
fi
echo "check-docs.sh checks what it says"
