# Sourced by the tests that need a display of their own: a work folder, a private Xvfb, and their
# cleanup when the test ends however it ends. A test that starts more sets STOP_MORE to a command
# that stops it, run first.
set -euo pipefail

WORK=$(mktemp -d)
XVFB_PID=""
STOP_MORE=""

cleanup() {
  if [[ -n $STOP_MORE ]]; then eval "$STOP_MORE"; fi
  if [[ -n $XVFB_PID ]]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Xvfb picks a free display number itself and writes it to fd 3 once it accepts connections.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [[ -s $WORK/display ]] && break
    sleep 0.1
  done
  [[ -s $WORK/display ]] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}
