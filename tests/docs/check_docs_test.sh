#!/usr/bin/env bash
# scripts/check-docs.sh on a small tree of its own: as it is, the check passes; each case breaks
# it in one way (a path the docs name that is not there, a source its folder's README leaves out,
# an option the capture tool's --help does not have, an include probe named for a folder that is
# not there) and the check must fail, saying so.
#   tests/docs/check_docs_test.sh SCRIPT
set -euo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tree: a README that names a file and links a doc, a folder with a table of its files, the
# capture tool's manual page and its reference, a stand-in tool whose --help has its one option, and the tests'
# include probe of a header of the capture tool from host/.
make_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{scripts,docs,host,frontends/capture,build,tests}
  cd "$work/tree"
  cp "$script" scripts/check-docs.sh
  printf '# tree\nThe files are in `host/files.h`; see [the notes](docs/notes.md).\n' >README.md
  printf '# notes\n`../host/files.h` from here.\n' >docs/notes.md
  printf '# host\n| file | gives |\n|---|---|\n| `files` | files |\n' >host/README.md
  touch host/files.h host/files.cpp
  printf '.TP\n.B \\-\\-until " N"\n' >frontends/capture/boh-intro-capture.1
  printf '# capture\n| option |\n|---|\n| `--until N` |\n' >docs/capture.md
  printf '#!/bin/sh\necho "  --until N   stop"\n' >build/boh-intro-capture
  chmod +x build/boh-intro-capture
  touch frontends/capture/names.h
  printf 'intro_include_probe(host_reaches_up_to_capture host "frontends/capture/names.h" REFUSED)\n' >tests/CMakeLists.txt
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
printf 'See [the notes](docs/notes.md).\n' >>docs/notes.md && git add -A
expect fail "a link taken from the top rather than from its doc's folder" "docs/notes.md names docs/notes.md"

make_tree
printf 'In `frontends/looks/look_vga.{h,cc}`.\n' >>README.md && git add -A
expect fail "a brace list, one of whose files is not there" "names frontends/looks/look_vga.h"

make_tree
touch host/more.cpp && git add -A
expect fail "a source the folder's table of files leaves out" "host/README.md does not name more"

make_tree
touch host/clock_{posix,windows}.cpp
printf '| `clock_{posix,windows}.cpp` | the clock |\n' >>host/README.md && git add -A
expect pass "a brace list in the table names each of its files"

make_tree
touch host/clock_{posix,windows}.cpp
printf '| `clock_posix.cpp` | the clock |\n' >>host/README.md && git add -A
expect fail "a system's file the table leaves out" "host/README.md does not name clock_windows"

make_tree
mkdir tools && printf '# tools\nThe `tool` program.\n' >tools/README.md && touch tools/tool.cpp tools/extra.h && git add -A
expect fail "a source a README without a table leaves out" "tools/README.md does not name extra"

make_tree
sed -i 's/host_reaches_up_to_capture/core_reaches_up_to_capture/' tests/CMakeLists.txt && git add -A
expect fail "a probe named for a folder the tree does not have" "the probe core_reaches_up_to_capture does not begin with a folder"

make_tree
sed -i 's/host_reaches_up_to_capture/host_reaches_up_to_the_core/' tests/CMakeLists.txt && git add -A
expect fail "a probe not named for its header's folder" "does not end with the folder of frontends/capture/names.h"

make_tree
git rm -q -f frontends/capture/names.h
expect fail "a probe of a header that is gone" "includes frontends/capture/names.h, which is not in the repository"

make_tree
printf '.TP\n.B \\-\\-record\\-size " WxH"\n' >>frontends/capture/boh-intro-capture.1 && git add -A
expect fail "an option of the manual page the tool's --help lacks" "--record-size is documented"

make_tree
printf '| `--record-fps N` |\n' >>docs/capture.md && git add -A
expect fail "an option of the tool's reference its --help lacks" "--record-fps is documented"

make_tree
printf 'Run it: `boh-intro-capture --esc 5`.\n' >>docs/notes.md && git add -A
expect fail "an option a doc gives the tool on a line that runs it" "--esc is documented"

make_tree
git rm -q -f docs/capture.md
expect fail "the tool's reference gone" "no docs/capture.md"

make_tree
printf 'Run `build/made.txt` and see `~/.config/x/y` or `$HOME/x/y`.\n' >>README.md && git add -A
expect pass "what a build makes and places on a user's system are not the repository's"

if [ "$failed" -ne 0 ]; then
  echo "check-docs.sh does not check what it says"
  exit 1
fi
echo "check-docs.sh checks what it says"
