#!/usr/bin/env bash
# Remakes the fuzzer's seed corpus (tests/fuzz/seeds/) from the picture and small hand-made
# files like the unit tests' fixtures: truncated and header-mangled pictures among them.
#   tests/fuzz/make_seeds.sh build/boh_j.dat
set -euo pipefail
picture=${1:?usage: make_seeds.sh PICTURE}
out=$(dirname "$0")/seeds
rm -rf "$out" && mkdir -p "$out"

# Writes the 16-bit little-endian `value` at byte `offset` of `file`.
poke_word() {
  printf "\\x$(printf %02x $(($2 & 255)))\\x$(printf %02x $(($2 >> 8)))" |
    dd of="$1" bs=1 seek="$3" conv=notrunc status=none
}
# A 128-byte header with the window (xMin, yMin, xMax, yMax), then the bytes given in hex.
small_pcx() {
  local file=$out/$1
  head -c 128 /dev/zero >"$file"
  printf '\x0a\x05\x01\x08' | dd of="$file" bs=1 conv=notrunc status=none
  poke_word "$file" "$2" 4; poke_word "$file" "$3" 6; poke_word "$file" "$4" 8; poke_word "$file" "$5" 10
  printf "$6" >>"$file"
}
# The picture with the window word at `offset` set to `value`.
mangled() {
  cp "$picture" "$out/$1"
  poke_word "$out/$1" "$3" "$2"
}

cp "$picture" "$out/picture"
size=$(stat -c %s "$picture")
for keep in 0 1 127 128 129 767 768 4096 $((size - 769)) $((size - 768)) $((size - 1)); do
  head -c "$keep" "$picture" >"$out/picture-first-$keep"
done
tail -c 768 "$picture" >"$out/palette-only"
mangled width-65535 8 65534
mangled height-32767 10 32766
mangled height-below-zero 6 32767
mangled odd-width 8 320
mangled window-at-65535 4 65535
small_pcx runs-past-the-end 0 0 319 199 '\xff\x07\xc1'

small_pcx literals-4x2 0 0 3 1 '\x01\x02\x03\x04\x05\x06\x07\x08'
small_pcx empty-run 0 0 1 0 '\xc0\x55\x09\x0a'
small_pcx run-past-row-end 0 0 3 1 '\xc6\x03\x01\x02\x03\x04'
small_pcx odd-width-padding 0 0 2 1 '\x01\x02\x03\x77\xc9\x04\x05\x06\x77\xc9'
small_pcx ymax-below-ymin 0 5 3 4 '\x01\x02\x03\x04'
small_pcx run-marker-last 0 0 319 1 '\x21\x22\x23\xc5'
ls "$out" | wc -l
