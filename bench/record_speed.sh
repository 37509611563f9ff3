#!/usr/bin/env bash
# Recording speed against real time, per format: the opening plus 60 s of the loop
# (445 + 4205 retrace waits, 66 s of the show), recorded by boh-intro-capture from the build folder.
# Run from the build folder: bash ../bench/record_speed.sh [formats...]
# LOOKS="sharp vga" records each format in each look (--record-look), one after the other.
set -euo pipefail
formats=("${@:-mkv mp4 gif apng}")
waits=4650  # 445 opening waits, then 60 s of loop frames at 70.086 a second
show_seconds=$(awk -v w=$waits 'BEGIN { printf "%.2f", (w + 15) * 359200 / 25175000 }')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp boh_j.dat "$work/"
for format in ${formats[*]}; do
  for look in ${LOOKS:-default}; do
    look_option=()
    [[ $look == default ]] || look_option=(--record-look "$look")
    start=$(date +%s.%N)
    (cd "$work" && "$OLDPWD/boh-intro-capture" --time 10:00:00.00 --until $waits --record "show.$format" \
      "${look_option[@]}" 2>/dev/null) || [ $? -eq 124 ]
    end=$(date +%s.%N)
    size=$(stat -c %s "$work/show.$format")
    awk -v f="$format" -v l="$look" -v s="$start" -v e="$end" -v show="$show_seconds" -v b="$size" \
      'BEGIN { printf "%-5s %-7s %6.2f s for %.1f s of the show: %5.1fx real time, %.1f MB\n", f, l, e - s, show, show / (e - s), b / 1e6 }'
  done
done
