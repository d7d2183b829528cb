#!/usr/bin/env bash
# Configures and builds into build/ (build-asan/ with QUIB_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${QUIB_SANITIZE:-OFF}
if [ "$sanitize" = "ON" ]; then
  build=${QUIB_BUILD_DIR:-$root/build-asan}
else
  build=${QUIB_BUILD_DIR:-$root/build}
fi

# One cache outside the clone, with paths taken relative to it, so that a fresh
# clone in another folder (as CI makes) still hits.
export CCACHE_BASEDIR="$root"
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quib-ccache}
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-6G}

cmake -S "$root" -B "$build" -G Ninja -DQUIB_SANITIZE="$sanitize" "$@" >/dev/null
cmake --build "$build"
