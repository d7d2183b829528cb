#!/usr/bin/env bash
# Tries QUIB+ without a phone. The phone simulator stands in for adb's server
# with one phone whose screen is a moving test picture; it prints every touch
# QUIB+ sends. The phone's foreground game is com.example.shooter with a sample
# key map (W A S D walk, R reloads, ...). Everything the run writes lives in a
# temporary folder that goes when the demo ends; your own settings are untouched.
#
#   scripts/demo.sh            build if needed, then run until QUIB+ is closed
#   QUIB_DEMO_NO_BUILD=1 ...   use the build as it is
#   QUIB_DEMO_SIZE=1080x2340   the phone's picture size (780x360; an odd size streams in grey)
#   QUIB_DEMO_TURN=5           the phone turns on its side every 5 seconds
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUIB_BUILD_DIR:-$root/build}

if [ "${QUIB_DEMO_NO_BUILD:-0}" != 1 ]; then
  "$root/scripts/install-deps.sh"
  "$root/scripts/build.sh" --target quib --target phonesim --target keymap_encipher
fi
for f in "$build/src/shell/quib" "$build/tests/phonesim-tool/phonesim" "$build/tests/keymapping/keymap_encipher"; do
  [ -x "$f" ] || { echo "missing $f: build first (scripts/build.sh)" >&2; exit 1; }
done
command -v adb >/dev/null || { echo "adb is missing: run scripts/install-deps.sh" >&2; exit 1; }

work=$(mktemp -d /tmp/quib-demo.XXXXXX)
sim_pid=
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An installed layout of our own: the program looks for its tools beside its
# folder, and the simulated phone takes any file as the device-side server.
mkdir -p "$work/app/bin" "$work/app/tools"
cp "$build/src/shell/quib" "$work/app/bin/quib"
printf 'stand-in for the device-side server: the simulated phone does not run it\n' >"$work/app/tools/android-server"

export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME"
# The sample key map, stored as the game's shipped one.
keymaps="$XDG_DATA_HOME/quib/key_mappings/com.example.shooter"
mkdir -p "$keymaps"
"$build/tests/keymapping/keymap_encipher" "$root/tests/keymapping/data/shooter.clear.json" "$keymaps/default.json" \
  >"$work/encipher.log" 2>&1 || { cat "$work/encipher.log" >&2; exit 1; }
# No web service behind the demo: its requests fail at once on a closed port.
export QUIB_API_BASE_URL=https://127.0.0.1:1 QUIB_ANALYTICS_BASE_URL=https://127.0.0.1:1
# The web engine (the editor's guide page) refuses to run as root with its sandbox.
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

turn=()
[ -n "${QUIB_DEMO_TURN:-}" ] && turn=(--turn "$QUIB_DEMO_TURN")
"$build/tests/phonesim-tool/phonesim" --port 0 --stream --serial DEMO0001 --model Demo_Phone \
  --size "${QUIB_DEMO_SIZE:-780x360}" "${turn[@]}" \
  --app com.example.shooter --record "$work/touches.log" >"$work/phonesim.out" 2>&1 &
sim_pid=$!
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^phone simulator on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/phonesim.out")
  [ -n "$port" ] && break
  kill -0 "$sim_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the phone simulator did not start:" >&2
  cat "$work/phonesim.out" >&2
  exit 1
fi
export ANDROID_ADB_SERVER_ADDRESS=127.0.0.1 ANDROID_ADB_SERVER_PORT=$port

echo "Simulated phone DEMO0001 on port $port. QUIB+ connects to it by itself."
echo "Click into the phone's window and press W, A, S, D or R: the touches show below."
# Ends with the simulator.
tail -n +1 -f --pid="$sim_pid" "$work/phonesim.out" | grep --line-buffered '^control: touch' &
# The terminal shows the touches; QUIB+'s own log goes to a file, shown only
# when QUIB+ fails.
status=0
"$work/app/bin/quib" "$@" >"$work/quib.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "QUIB+ ended with status $status; the end of its log:" >&2
  tail -n 40 "$work/quib.log" >&2
fi
exit $status
