#!/usr/bin/env bash
# Runs a command of the project as a newcomer's machine would: in a minimal Debian root that has
# nothing but what debootstrap's minbase gives, with a fresh clone of a commit of this repository.
# What passes there passes on any fresh Debian machine; what passes only where earlier work left
# packages behind fails there.
#
#   scripts/clean-root.sh [--commit REV] [--keep] [--] COMMAND [ARG...]
#       scripts/clean-root.sh ./test.sh
#       scripts/clean-root.sh --commit HEAD~1 ./run.sh
#
# COMMAND runs as root in the clone's top folder (/work/boh-intro inside the root). REV is any
# commit of this repository (default HEAD: what is committed, not the work tree). The exit status
# is COMMAND's.
#
# What the root shares with this machine, and nothing else: the kernel, Debian's archive entries
# of its apt sources (scripts/debian-entries.sh) and its own apt settings (the files of
# /etc/apt/apt.conf.d that no package owns), its package cache (/var/cache/apt/archives, linked
# in and out so that no package is downloaded twice), its certificate bundle and the local certificates it is made
# from, its name service, and the environment variables that say where that bundle is. Inside, it
# is a machine as far as the tests need: / is a mount point, with /proc, /sys, /dev, a /dev/shm
# of its own, /dev/pts and binfmt_misc (for qemu-user) mounted.
#
# Everything runs in a mount namespace and a PID namespace of its own: when COMMAND ends, however
# it ends, every process it left is killed and every mount goes with the namespace. The root is
# then deleted, unless --keep was given or a mount is still seen under it (then it is left and
# named, never deleted with a mount under it).
#
# Needs: root, debootstrap (installed here when missing), unshare and chroot (util-linux,
# coreutils), and a Debian archive entry in this machine's apt sources. The root takes about
# 0.3 GB before COMMAND runs; ./test.sh fills it with some 12 GB. It is made under
# CLEAN_ROOT_PARENT (default /var/tmp).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

usage() {
  echo "usage: scripts/clean-root.sh [--commit REV] [--keep] [--] COMMAND [ARG...]" >&2
  exit 2
}

# --- Inside the namespaces: the mounts, then COMMAND in the root ----------------------------------
if [ "${1:-}" = --inside ]; then
  root=$2
  shift 2
  # A bind mount of the root onto itself makes it a mount point, so that / is one inside: tools
  # that change a mount's propagation (unshare, a test's private /usr) need that.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
  mount -t binfmt_misc binfmt_misc "$root/proc/sys/fs/binfmt_misc" 2>/dev/null || true
  # The machine's settings that say where its certificate bundle is (NODE_EXTRA_CA_CERTS,
  # SSL_CERT_FILE, ...) and CI's own word; nothing else of this machine's environment.
  # A run with no terminal (as CI's) gets no TERM inside either.
  passed=(HOME=/root USER=root LOGNAME=root LANG=C.UTF-8
          PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
  while IFS= read -r variable; do passed+=("$variable"); done < <(
    env | grep -E '^(CI|TERM|FUZZ_SECONDS|[A-Z_]*(CA_CERTS|CA_BUNDLE|CAINFO|CERT_FILE|CERT_DIR|CERTS_FILE))=' || true)
  exec chroot "$root" /usr/bin/env -i "${passed[@]}" /bin/bash -c 'cd /work/boh-intro && exec "$@"' bash "$@"
fi

# --- Outside: the command line, the root, the clone ---------------------------------------------
commit=HEAD
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --commit) [ $# -ge 2 ] || usage; commit=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || usage
if [ "$(id -u)" -ne 0 ]; then
  echo "scripts/clean-root.sh makes a Debian root and mounts into it: run it as root" >&2
  exit 1
fi
revision=$(git rev-parse --verify --quiet "$commit^{commit}") || {
  echo "no such commit: $commit" >&2
  exit 2
}

source scripts/packages.sh
source scripts/debian-entries.sh
ensure_packages debootstrap

suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
stanzas=$(debian_stanzas)
lines=$(debian_lines)
# debootstrap takes the first URI of the first Debian entry that is not the security archive.
mirror=$( { printf '%s\n' "$stanzas" | sed -nE 's@^URIs:[ \t]*([^ \t]*/debian)/?([ \t].*)?$@\1@p'
            printf '%s\n' "$lines" | sed -nE 's@^(\[[^]]*\][ \t]+)?([^ \t]*/debian)/?[ \t].*$@\2@p'; } | head -n 1)
if [ -z "$suite" ] || [ -z "$mirror" ]; then
  echo "No Debian release name in /etc/os-release, or no Debian archive entry in" \
    "/etc/apt/sources.list{,.d/}: a clean root is made from this machine's own Debian" >&2
  exit 1
fi

mkdir -p "${CLEAN_ROOT_PARENT:-/var/tmp}"
root=$(mktemp -d "${CLEAN_ROOT_PARENT:-/var/tmp}/boh-clean-root.XXXXXX")
# Its / as any machine's: apt's own user (_apt) fetches into it.
chmod 755 "$root"

# Every mount under the root as this namespace sees it (those of the namespace below are gone
# with it, but a mount made outside it would not be).
mounts_under_root() {
  awk -v root="$root" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo
}
# share_package_cache FROM TO: links every package of FROM into TO that TO lacks (copies, where
# the two are on different file systems).
share_package_cache() {
  find "$1" -maxdepth 1 -name '*.deb' -exec cp --no-clobber --link -t "$2" {} + 2>/dev/null ||
    find "$1" -maxdepth 1 -name '*.deb' -exec cp --no-clobber -t "$2" {} +
}
cache=/var/cache/apt/archives

inside=
take_down() {
  local status=$?
  if [ -n "$inside" ]; then
    kill "$inside" 2>/dev/null || true
    wait "$inside" 2>/dev/null || true
  fi
  [ ! -d "$root/var/cache/apt/archives" ] || share_package_cache "$root/var/cache/apt/archives" "$cache"
  if ((keep)); then
    echo "clean root kept: $root" >&2
  elif [ -n "$(mounts_under_root)" ]; then
    echo "clean root left in place, as something is still mounted under it: $root" >&2
    mounts_under_root | sed 's/^/  /' >&2
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap take_down EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "=== Clean root: debootstrap $suite (minbase) from $mirror into $root"
debootstrap --variant=minbase --cache-dir="$cache" "$suite" "$root" "$mirror" \
  >"$root.debootstrap.log" 2>&1 || {
  tail -n 20 "$root.debootstrap.log" >&2
  rm -f "$root.debootstrap.log"
  echo "debootstrap failed" >&2
  exit 1
}
rm -f "$root.debootstrap.log"

# The machine's Debian entries in place of debootstrap's one line, and the apt settings it made
# itself (no package owns them: a snapshot's dates, indexes left out).
rm -f "$root/etc/apt/sources.list"
[ -z "$stanzas" ] || printf '%s\n' "$stanzas" >"$root/etc/apt/sources.list.d/debian.sources"
[ -z "$lines" ] || sed 's/^/deb /' <<<"$lines" >"$root/etc/apt/sources.list.d/debian.list"
for setting in /etc/apt/apt.conf.d/*; do
  dpkg -S "$setting" >/dev/null 2>&1 || cp "$setting" "$root/etc/apt/apt.conf.d/"
done
# A root that is thrown away after one run: dpkg need not sync every file it unpacks, and no
# package's service is started in it.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/clean-root-unsafe-io"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
# The certificate bundle, and the local certificates it is made of, so that the bundle Debian's
# ca-certificates makes in the root, once a script installs it, trusts what this machine trusts.
mkdir -p "$root/etc/ssl/certs" "$root/usr/local/share/ca-certificates"
[ ! -f /etc/ssl/certs/ca-certificates.crt ] || cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/"
cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
# The package cache, linked file by file rather than mounted: the root's apt takes its own lock,
# so that it never waits for (or fails on) this machine's apt, which may be at work beside it.
# What the root downloads is linked back into the cache when it is taken down.
share_package_cache "$cache" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp /etc/hosts "$root/etc/hosts"

# The clone, made from outside with this machine's git, as a newcomer's clone would be.
mkdir -p "$root/work"
git clone --quiet --no-hardlinks --no-checkout "$repo" "$root/work/boh-intro"
git -C "$root/work/boh-intro" checkout --quiet --detach "$revision"
echo "=== Clean root: $(git -C "$root/work/boh-intro" log -1 --format='%h %s' | cut -c1-90)"
command_line="$*"
echo "=== Clean root: ${command_line%%$'\n'*}"

# unshare kills the namespace's first process when it is itself ended (--kill-child), and the
# kernel then kills every other process of the namespace: a stopped run leaves nothing behind.
unshare --mount --pid --fork --kill-child --propagation private -- \
  "$repo/scripts/clean-root.sh" --inside "$root" "$@" &
inside=$!
set +e
wait "$inside"
status=$?
set -e
inside=
exit "$status"
