#!/usr/bin/env bash
# Builds the show as a web page with Debian's emscripten: a static site in build-web/site/
# (index.html, intro.js, intro.wasm, the picture boh_j.dat and the text screen's font
# vga_font.bin) for any static web server.
# Installs what is missing as the other scripts do; the picture comes from the native build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages emscripten console-data

# Debian's emscripten runs offline with its own node modules and its prebuilt library cache.
export NODE_PATH=/usr/share/nodejs
unset EM_CACHE

native_dir=${NATIVE_BUILD_DIR:-build}
web_dir=${WEB_BUILD_DIR:-build-web}
if [ ! -f "$native_dir/CMakeCache.txt" ]; then
  BUILD_DIR="$native_dir" scripts/setup.sh run
fi
# Configured again, so that it finds console-data's font when this script has just installed it.
cmake "$native_dir" >/dev/null
cmake --build "$native_dir" --target picture_file vga_font_file >/dev/null

emcmake cmake -S . -B "$web_dir" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$web_dir" -j"${JOBS:-$(nproc)}"
cp "$native_dir/boh_j.dat" "$web_dir/site/boh_j.dat"
cp "$native_dir/vga_font.bin" "$web_dir/site/vga_font.bin"
echo "The page is in $web_dir/site/"
