#!/usr/bin/env bash
# The installed core in Debian's Kodi (20, with its game.libretro), under a private Xvfb: the build
# is installed into a fresh prefix and laid over /usr in a mount namespace of this test's own (an
# overlay, as root), so that Kodi finds the add-on game.libretro.boh-intro where the Debian package
# puts it without the machine's /usr being touched. Kodi asks whether to enable the add-ons it
# has not seen before, and is answered Yes as a user would; JSON-RPC then starts the add-on
# standalone, and the show plays: the core finds its picture and font in the add-on's
# resources/system, RetroPlayer takes its 320x200 frames, and the window shows them.
#
#   kodi_test.sh BUILD_DIR [SCREENSHOT]
#
# SCREENSHOT keeps the window's picture (docs/kodi.png is one). Without root, or where the
# kernel has no overlay file system, it is skipped (exit 77).
set -euo pipefail
build=$(cd "$1" && pwd)
screenshot=${2:-}

source "$(dirname "$0")/../support/private_xvfb.sh"

[[ $(id -u) -eq 0 ]] || { echo "SKIP: laying the install over /usr takes root"; exit 77; }
[[ -x /usr/lib/x86_64-linux-gnu/kodi/kodi.bin || -n $(command -v kodi) ]] || fail "no Kodi (Debian packages kodi and kodi-game-libretro)"
kodi_bin=$(dpkg -L kodi-bin 2>/dev/null | grep '/kodi/kodi.bin$' | head -n1)
[[ -x $kodi_bin ]] || fail "no kodi.bin (Debian package kodi-bin)"
[[ -d /usr/share/kodi/addons/game.libretro ]] || fail "no game.libretro (Debian package kodi-game-libretro)"

cmake --install "$build" --prefix "$WORK/prefix" >"$WORK/install.log" || fail "install: $(cat "$WORK/install.log")"
unshare --mount --propagation private sh -c "mount -t overlay overlay -o lowerdir=$WORK/prefix:/usr /usr" 2>"$WORK/overlay.log" ||
  { echo "SKIP: no overlay mount here: $(cat "$WORK/overlay.log")"; exit 77; }

# A home of its own, with the first game's help screen already seen.
mkdir -p "$WORK/home/.kodi/userdata"
cat >"$WORK/home/.kodi/userdata/guisettings.xml" <<'XML'
<settings version="2">
    <setting id="gamesgeneral.showosdhelp">false</setting>
</settings>
XML

start_xvfb
# Kodi's JSON-RPC listens on port 9090 of this machine; a Kodi that runs elsewhere here would
# answer instead.
rpc() {
  /usr/bin/python3 - "$@" <<'PY'
import json, socket, sys
request = {"jsonrpc": "2.0", "id": 1, "method": sys.argv[1], "params": json.loads(sys.argv[2]) if len(sys.argv) > 2 else {}}
with socket.create_connection(("127.0.0.1", 9090), timeout=10) as connection:
    connection.sendall(json.dumps(request).encode())
    data = b""
    while True:
        chunk = connection.recv(65536)
        if not chunk:
            break
        data += chunk
        try:
            print(json.dumps(json.loads(data).get("result")))
            break
        except ValueError:
            continue
PY
}
if rpc JSONRPC.Ping >/dev/null 2>&1; then fail "something else answers JSON-RPC on port 9090"; fi

HOME=$WORK/home LIBGL_ALWAYS_SOFTWARE=1 unshare --mount --propagation private sh -c \
  'mount -t overlay overlay -o lowerdir="$0":/usr /usr && exec dbus-run-session -- "$1" --windowing=x11 --audio-backend=null' \
  "$WORK/prefix" "$kodi_bin" >"$WORK/kodi.out" 2>&1 &
KODI_PID=$!
STOP_MORE='rpc Application.Quit >/dev/null 2>&1 || true; sleep 2; kill $KODI_PID 2>/dev/null || true; wait $KODI_PID 2>/dev/null || true'
log=$WORK/home/.kodi/temp/kodi.log

for _ in $(seq 120); do
  [[ $(rpc JSONRPC.Ping 2>/dev/null) == '"pong"' ]] && break
  kill -0 $KODI_PID 2>/dev/null || fail "Kodi ended: $(tail -n 20 "$WORK/kodi.out")"
  sleep 0.5
done
[[ $(rpc JSONRPC.Ping 2>/dev/null) == '"pong"' ]] || fail "Kodi's JSON-RPC did not answer"
grep -q 'FindAddons: game.libretro.boh-intro v' "$log" || fail "Kodi did not find the add-on: $(grep FindAddons "$log")"

# "Would you like to enable this add-on?", for game.libretro and for ours, each in a dialog of
# its own once Kodi has started: Yes (left of the focused No), until both are enabled.
enabled() {
  [[ $(rpc Addons.GetAddonDetails "{\"addonid\": \"$1\", \"properties\": [\"enabled\"]}") == *'"enabled": true'* ]]
}
for _ in $(seq 60); do
  enabled game.libretro && enabled game.libretro.boh-intro && break
  window=$(rpc GUI.GetProperties '{"properties": ["currentwindow"]}')
  if [[ $window != *'"Home"'* ]]; then
    rpc Input.Left >/dev/null
    rpc Input.Select >/dev/null
  fi
  sleep 0.5
done
enabled game.libretro && enabled game.libretro.boh-intro ||
  fail "the add-ons are not enabled; Kodi shows $(rpc GUI.GetProperties '{"properties": ["currentwindow"]}')"

rpc Addons.ExecuteAddon '{"addonid": "game.libretro.boh-intro"}' >/dev/null
for _ in $(seq 60); do
  grep -q 'RetroPlayer\[RENDER\]: Configuring format .*nominal 320x200' "$log" && break
  sleep 0.5
done
grep -q 'RetroPlayer\[RENDER\]: Configuring format .*nominal 320x200' "$log" ||
  fail "RetroPlayer took no 320x200 frames: $(grep -E 'GAME|RetroPlayer|BOH' "$log" | tail -n 20)"
for file in boh_j.dat vga_font.bin; do
  grep -q "\[BOH intro\] $file found in /usr/share/kodi/addons/game.libretro.boh-intro/resources/system" "$log" ||
    fail "the core did not find $file in the add-on: $(grep 'BOH intro' "$log")"
done
! grep 'AddOnLog: game.libretro.boh-intro' "$log" | grep -qv ' found in ' ||
  fail "the core said: $(grep 'AddOnLog: game.libretro.boh-intro' "$log")"

# Some ten seconds on, in the loop: the game's own window, and not black.
sleep 10
window=$(rpc GUI.GetProperties '{"properties": ["currentwindow"]}')
[[ $window == *'"id": 12906'* ]] || fail "Kodi shows $window, not its full-screen game window"
import -window root "$WORK/kodi.png"
colours=$(convert "$WORK/kodi.png" -format '%k' info:)
((colours > 16)) || fail "Kodi's window holds $colours colours"
[[ -z $screenshot ]] || cp "$WORK/kodi.png" "$screenshot"
echo "ok: Kodi found the add-on, and the core plays in it from its resources/system ($colours colours on the screen)"
