#!/usr/bin/env bash
# Builds the libFuzzer target over the picture path (tests/fuzz: clang 14, ASan and UBSan) and
# runs it on every core for the given number of seconds (default 60). Any finding (a crash, a
# sanitizer report, an input that runs past the time limit or the memory limit) makes it exit
# non-zero, with the input that caused it left in build-fuzz/fuzz-findings/.
#   scripts/fuzz.sh [seconds]
# FUZZ_JOBS sets how many processes fuzz at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
build=${FUZZ_BUILD_DIR:-build-fuzz}

if ! command -v clang++-14 >/dev/null || [ ! -d /usr/lib/llvm-14/lib/clang ]; then
  echo "fuzz.sh needs clang-14 and libclang-rt-14-dev: scripts/setup.sh installs them (as root)" >&2
  exit 1
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DINTRO_FUZZ=ON \
  -DINTRO_WINDOW=OFF -DINTRO_CAPTURE=OFF -DBUILD_TESTING=OFF -DINTRO_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target picture_fuzzer picture_file -j"${BUILD_JOBS:-4}" >/dev/null

corpus=$build/fuzz-corpus
findings=$build/fuzz-findings
mkdir -p "$corpus" "$findings"
rm -f "$findings"/*
cp "$build/boh_j.dat" "$corpus/picture-as-built"  # today's picture beside the committed seeds
log=$build/fuzz.log

# Fork mode ignores timeouts and running out of memory unless told not to: here they are findings.
# 25 s is far above the slowest input known (a header of 65,535 x 32,767 pixels, under a second).
# A garbage header can ask for two thousand million pixels; the per-time scaling lets the quick
# inputs be mutated more often, about a third more executions in the same time.
status=0
"$build/tests/fuzz/picture_fuzzer" -fork="$jobs" -max_total_time="$seconds" -max_len=66000 \
  -timeout=25 -rss_limit_mb=2048 -ignore_timeouts=0 -ignore_ooms=0 -ignore_crashes=0 \
  -entropic_scale_per_exec_time=1 \
  -dict=tests/fuzz/pcx.dict -artifact_prefix="$findings/" "$corpus" tests/fuzz/seeds >"$log" 2>&1 || status=$?
rm -f /dev/shm/intro-picture-fuzz-*.dat

# The last progress line: "#EXECUTIONS: cov: ... time: ...".
last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
execs=${last%%:*}
execs=${execs#\#}
# A seed that crashes is caught while the corpus is first read in and fuzzing goes on, so the
# findings folder is looked at as well as the status.
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
  grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -20 >&2 || true
  echo "fuzz: a finding (after ${execs:-0} executions); the input: $(ls "$findings"/* 2>/dev/null | tr '\n' ' ')(log: $log)" >&2
  exit 1
fi
echo "fuzz: ${execs:-0} executions in $seconds s on $jobs processes, no finding (${last#*: })"
