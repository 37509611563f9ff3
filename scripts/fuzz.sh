#!/usr/bin/env bash
# Builds the libFuzzer targets over the picture path and over the core's saved states (tests/fuzz:
# clang 14, ASan and UBSan) and runs each on every core for the given number of seconds (default 60). Any finding (a crash, a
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
targets=(picture_fuzzer picture_file)
# The state fuzzer is there where the build has the libretro core (libretro.h found).
build_targets=$(cmake --build "$build" --target help)
[[ $build_targets == *" state_fuzzer"* ]] && targets+=(state_fuzzer)
cmake --build "$build" --target "${targets[@]}" -j"${BUILD_JOBS:-4}" >/dev/null

findings=$build/fuzz-findings
mkdir -p "$findings"
rm -f "$findings"/*

# fuzz NAME TIMEOUT ARGS...: runs tests/fuzz/NAME in fork mode for $seconds on $jobs processes,
# with its log in $build/NAME.log; any finding ends the script with status 1. An input that runs
# past TIMEOUT seconds is a finding; one that is only slow is not (libFuzzer would keep it as a
# "slow unit" among the findings otherwise).
# Fork mode ignores timeouts and running out of memory unless told not to: here they are findings.
fuzz() {
  local name=$1 timeout=$2 status=0
  shift 2
  local log=$build/$name.log
  "$build/tests/fuzz/$name" -fork="$jobs" -max_total_time="$seconds" -timeout="$timeout" \
    -report_slow_units="$timeout" -rss_limit_mb=2048 -ignore_timeouts=0 -ignore_ooms=0 -ignore_crashes=0 \
    -artifact_prefix="$findings/" "$@" >"$log" 2>&1 || status=$?
  # The last progress line: "#EXECUTIONS: cov: ... time: ...".
  local last execs
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  execs=${last%%:*}
  execs=${execs#\#}
  # A seed that crashes is caught while the corpus is first read in and fuzzing goes on, so the
  # findings folder is looked at as well as the status.
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -20 >&2 || true
    echo "fuzz: $name: a finding (after ${execs:-0} executions); the input: $(ls "$findings"/* 2>/dev/null | tr '\n' ' ')(log: $log)" >&2
    exit 1
  fi
  echo "fuzz: $name: ${execs:-0} executions in $seconds s on $jobs processes, no finding (${last#*: })"
}

# The picture: 25 s is far above the slowest input known (a header of 65,535 x 32,767 pixels,
# under a second). A garbage header can ask for two thousand million pixels; the per-time
# scaling lets the quick inputs be mutated more often, about a third more executions in the
# same time.
corpus=$build/fuzz-corpus
mkdir -p "$corpus"
cp "$build/boh_j.dat" "$corpus/picture-as-built"  # today's picture beside the committed seeds
fuzz picture_fuzzer 25 -max_len=66000 -entropic_scale_per_exec_time=1 -dict=tests/fuzz/pcx.dict "$corpus" tests/fuzz/seeds
rm -f /dev/shm/intro-picture-fuzz-*.dat

# The saved states: each input is changes to a real state (tests/fuzz/state_fuzzer.cpp), so it
# needs no seeds. The slowest state is one that resumes the opening and asks for the furthest
# frame a stretch of it may run to (2^20 refreshes): a few seconds in a release build, ten and
# more under the sanitizers here, so a minute is the limit that tells a hang.
if [[ " ${targets[*]} " == *" state_fuzzer "* ]]; then
  state_corpus=$build/fuzz-state-corpus
  mkdir -p "$state_corpus"
  fuzz state_fuzzer 60 -max_len=400 "$state_corpus"
fi
