#!/usr/bin/env bash
# Cross-builds the intro for another Linux processor with Debian's cross compilers and Debian's
# multiarch libraries, and runs its tests under qemu-user.
#
#   scripts/build-cross.sh ARCH [--no-test]
#   scripts/build-cross.sh ARCH --packages    only what it installs
#
# ARCH is arm64 (64-bit ARM), armhf (32-bit ARM) or s390x (big-endian). arm64 and armhf get
# every program: the window, the capture tool and the libretro core, with their Debian package
# (cpack) and the core's zip for RetroArch on boards and handhelds. s390x gets the machine, the
# show, the libretro core and their tests.
#
# The build goes into build-cross/ARCH, configured with cmake/<triplet>.cmake, whose emulator
# (qemu-user) runs the build's own tools and the tests through ctest. The Debian package is
# build-cross/ARCH/boh-intro_VERSION_ARCH.deb, the core's zip
# build-cross/ARCH/boh-intro-VERSION-libretro-ARCH.zip (scripts/make-core-zip.sh). Installs
# what is missing as the other set-up scripts do (as root with apt-get; otherwise it names the
# packages), including dpkg's architecture ARCH for the multiarch packages.
# scripts/test-cross.sh then holds the build's outputs against the x86-64 build's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

arch=${1:-}
test=1 packages_only=0
case "${2:-}" in
  --no-test) test=0 ;;
  --packages) packages_only=1 ;;
  "") ;;
  *) echo "usage: scripts/build-cross.sh arm64|armhf|s390x [--no-test|--packages]" >&2; exit 2 ;;
esac
source scripts/packages.sh
source scripts/cross-packages.sh
cross_architecture "$arch" || { echo "usage: scripts/build-cross.sh arm64|armhf|s390x [--no-test|--packages]" >&2; exit 2; }

ensure_architecture "$arch"
ensure_packages "${CROSS_PACKAGES[@]}" "${CROSS_FOREIGN[@]}"
((packages_only)) && exit 0

build=$root/build-cross/$arch
mkdir -p "$build"
options=(-DINTRO_WERROR=ON -DINTRO_BENCHMARKS=OFF -DBUILD_TESTING=ON)
if ((CROSS_FULL)); then
  options+=(-DINTRO_WINDOW=ON -DINTRO_CAPTURE=ON)
else
  options+=(-DINTRO_WINDOW=OFF -DINTRO_CAPTURE=OFF)
fi
# Others share the machine: at most eight jobs unless told otherwise.
jobs=${JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
start=$SECONDS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$CROSS_TRIPLET.cmake" \
  -DCMAKE_BUILD_TYPE=Release "${options[@]}" >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log" >&2
  exit 1
}
cmake --build "$build" -j"$jobs" >"$build/build.log" 2>&1 || {
  grep -E -B2 -A12 'error|FAILED' "$build/build.log" | head -n 80 >&2
  echo "$arch: the build failed; the whole log is $build/build.log" >&2
  exit 1
}
echo "$arch: built in $((SECONDS - start)) s ($build)"

if ((CROSS_FULL)); then
  # The Debian package, its dependencies found by dpkg-shlibdeps for ARCH, and the core's zip.
  (cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
  scripts/make-core-zip.sh "$build" "$arch"
fi

if ((test)); then
  # The window's tests need a display and a GL driver under emulation: the x86-64 build covers
  # them. Everything else runs under qemu; the tests that start the capture tool need the kernel
  # to run it through qemu by itself (binfmt_misc), and are left out, said so, where it cannot.
  # CTEST_EXCLUDE, a regular expression of test names, leaves out more (./test.sh's lanes).
  labels="window|web"
  if ((CROSS_FULL)) && ! ensure_binfmt; then
    echo "$arch: the tests that start the capture tool are left out" >&2
    labels+="|program|libretro"
  fi
  exclude=()
  [ -z "${CTEST_EXCLUDE:-}" ] || exclude=(-E "$CTEST_EXCLUDE")
  start=$SECONDS
  (cd "$build" && ctest --output-on-failure --no-tests=error -j"$jobs" -LE "$labels" "${exclude[@]}")
  echo "$arch: tests under qemu in $((SECONDS - start)) s"
fi
