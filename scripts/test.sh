#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: its own Xvfb
# and PulseAudio null sink, a temporary HOME and XDG folders, ctest -j.
# QUIB_SANITIZE=ON runs the same with AddressSanitizer and UBSan (build-asan/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

if [ "${QUIB_SANITIZE:-OFF}" = "ON" ]; then
  build=${QUIB_BUILD_DIR:-$root/build-asan}
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  build=${QUIB_BUILD_DIR:-$root/build}
fi

work=$(mktemp -d /tmp/quib-test-run.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CACHE_HOME="$work/cache"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
# No session bus: without one libdbus would start its own through the X
# server (autolaunch), a child that a sanitized, threaded test can leave
# stuck while Qt's accessibility waits for it. A refused address is told at once.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
# adb must never reach or start a real adb server from a test.
export ANDROID_ADB_SERVER_ADDRESS=127.0.0.1
export ANDROID_ADB_SERVER_PORT=1

# An X server on the first free display; Xvfb tells which through a pipe. It
# does not reset when its last client leaves, which a test connecting in that
# moment would meet.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

# A null sink that plays in real time, for the audio tests.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pa.sock" \
  -L "module-null-sink sink_name=nullsink rate=48000" >"$work/pulse.log" 2>&1 &
pids+=($!)
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pa.sock"

jobs=${QUIB_TEST_JOBS:-$(nproc)}
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 "$@"
