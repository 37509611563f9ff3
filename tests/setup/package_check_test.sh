#!/usr/bin/env bash
# package_installed (scripts/packages.sh) against a stand-in dpkg-query and dpkg on an amd64
# machine with arm64 and armhf packages beside its own: each case is what dpkg knows of a package
# (one "ARCHITECTURE STATUS" line per copy) and whether a name counts as installed.
#   tests/setup/package_check_test.sh SCRIPTS_DIR
set -euo pipefail
scripts=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# The stand-ins: dpkg-query -W -f=... NAME prints the copies in $work/known/NAME, as dpkg-query
# does for every architecture it has NAME in, and fails for a name it does not know.
cat >"$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
for name; do :; done
name=${name%%:*}
[ -s "$KNOWN/$name" ] || exit 1
cat "$KNOWN/$name"
STANDIN
printf '#!/bin/sh\necho amd64\n' >"$work/bin/dpkg"
chmod +x "$work/bin"/*
export KNOWN=$work/known PATH=$work/bin:$PATH
source "$scripts/packages.sh"

failed=0
# case NAME ANSWER WHAT-DPKG-KNOWS...: ANSWER is yes when NAME must count as installed.
case_of() {
  local name=$1 answer=$2 got=no verdict=installed
  shift 2
  rm -rf "$KNOWN" && mkdir "$KNOWN"
  (($# == 0)) || printf '%s\n' "$@" >"$KNOWN/${name%%:*}"
  package_installed "$name" && got=yes
  [ "$answer" = yes ] || verdict="not installed"
  if [ "$got" = "$answer" ]; then
    echo "ok   $name is $verdict when dpkg knows: ${*:-nothing}"
  else
    echo "FAIL $name: expected $answer, got $got, when dpkg knows: ${*:-nothing}"
    failed=1
  fi
}

case_of libavcodec-dev no  "arm64 install ok installed" "armhf install ok installed"
case_of libavcodec-dev yes "arm64 install ok installed" "amd64 install ok installed"
case_of console-data   yes "all install ok installed"
case_of libc6          yes "amd64 hold ok installed"
case_of libsdl2-dev    no  "amd64 install ok half-installed"
case_of libsdl2-dev    no  "amd64 install ok unpacked"
case_of libsdl2-dev    no  "amd64 install reinstreq half-installed"
case_of libsdl2-dev    no  "amd64 deinstall ok config-files"
case_of libsdl2-dev    no  "amd64 unknown ok not-installed"
case_of nosuch         no
case_of libgtest-dev:arm64 no  "amd64 install ok installed"
case_of libgtest-dev:arm64 yes "amd64 install ok installed" "arm64 install ok installed"
case_of libgtest-dev:arm64 no  "arm64 install ok half-installed"
case_of libc6:amd64    yes "amd64 install ok installed"
exit "$failed"
