#!/usr/bin/env bash
# Fetches libretro.h, the libretro API's one header (MIT), which the libretro core is built
# against: Debian ships no package of it alone, but its libretro cores' source packages each
# carry a copy. It is taken from libretro-nestopia's (libretro-bsnes-mercury's where that cannot
# be had) into build-deps/libretro-api/, with the package's version beside it, once; later runs
# find it there. The header is never copied into the repository.
#
#   scripts/fetch-libretro-api.sh
#
# As root it adds a deb-src entry when apt has none (as scripts/build-windows.sh does);
# otherwise it says what to add. The build finds the header in build-deps/libretro-api/ (CMake's
# INTRO_LIBRETRO_API_DIR names another folder) and without it builds everything else.
set -euo pipefail
cd "$(dirname "$0")/.."

api=$PWD/build-deps/libretro-api
[ -f "$api/libretro.h" ] && exit 0

source scripts/packages.sh
ensure_packages dpkg-dev xz-utils
sources=$PWD/build-deps/src
logs=$PWD/build-deps/logs
mkdir -p "$sources" "$logs"
source scripts/debian-sources.sh
ensure_source_entries

echo "Fetching libretro.h from a Debian source package"
for package in libretro-nestopia libretro-bsnes-mercury; do
  if (fetch_source "$package") 2>>"$logs/fetch-$package.log"; then
    header=$(find "$sources/$package" -name libretro.h -print | sort | head -n 1)
    if [ -n "$header" ]; then
      mkdir -p "$api"
      cp "$header" "$api/libretro.h.part"
      mv "$api/libretro.h.part" "$api/libretro.h"
      printf '%s %s (%s)\n' "$package" "$(cat "$sources/$package.version")" "${header#"$sources/"}" >"$api/SOURCE"
      rm -rf "${sources:?}/$package" "$sources/$package.version"
      echo "  libretro.h from $(cat "$api/SOURCE")"
      exit 0
    fi
  fi
done
echo "No source package gave libretro.h (logs in $logs); the libretro core will not be built." >&2
exit 1
