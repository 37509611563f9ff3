#!/usr/bin/env bash
# The libretro core's zip for RetroArch on an ARM board or handheld, from a cross build:
#
#   scripts/make-core-zip.sh BUILD_DIR ARCH
#
# BUILD_DIR/boh-intro-VERSION-libretro-ARCH.zip holds the stripped boh_intro_libretro.so, its
# information file, the show's picture boh_j.dat, the VGA font vga_font.bin and README.txt
# (scripts/core-zip-readme.txt), which says where RetroArch wants each file.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
arch=$2
source scripts/cross-packages.sh
cross_architecture "$arch"

version=$(sed -nE 's/^project\(boh-intro VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
name=boh-intro-$version-libretro-$arch
stage=$build/core-zip/$name
rm -rf "$build/core-zip" "$build/$name.zip"
mkdir -p "$stage"
"$CROSS_TRIPLET-strip" --strip-unneeded -o "$stage/boh_intro_libretro.so" "$build/boh_intro_libretro.so"
cp "$build/boh_intro_libretro.info" "$build/boh_j.dat" "$build/vga_font.bin" "$stage/"
# The oldest C library and C++ library the core runs with: the newest symbol versions it asks for.
glibc=$(objdump -T "$stage/boh_intro_libretro.so" | grep -o 'GLIBC_[0-9.]*' | sort -Vu | tail -n 1)
glibcxx=$(objdump -T "$stage/boh_intro_libretro.so" | grep -o 'GLIBCXX_[0-9.]*' | sort -Vu | tail -n 1)
sed -e "s/@VERSION@/$version/g" -e "s/@ARCH@/$arch/g" -e "s/@GLIBC@/${glibc#GLIBC_}/g" \
    -e "s/@GLIBCXX@/${glibcxx#GLIBCXX_}/g" scripts/core-zip-readme.txt >"$stage/README.txt"
touch -d @315532800 "$stage" "$stage"/*  # 1980-01-01, the oldest time a zip holds
(cd "$build/core-zip" && TZ=UTC zip -qrX "$build/$name.zip" "$name")
echo "Made $build/$name.zip"
