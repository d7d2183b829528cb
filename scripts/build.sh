#!/usr/bin/env bash
# Configures and builds into build/ (build-asan/ with QUIB_SANITIZE=ON).
#
# usage: scripts/build.sh [--target NAME]... [CMAKE-OPTION]...
# With --target only those targets and what they need are built; the options
# go to cmake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${QUIB_SANITIZE:-OFF}
if [ "$sanitize" = "ON" ]; then
  build=${QUIB_BUILD_DIR:-$root/build-asan}
else
  build=${QUIB_BUILD_DIR:-$root/build}
fi

targets=()
options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) options+=("$1"); shift ;;
  esac
done

# One cache outside the clone, with paths taken relative to it, so that a fresh
# clone in another folder (as CI makes) still hits. The build maps its folder in
# the debug information to its place in the tree, so ccache keeps the folder out
# of its key and the objects it shares name the right files in every clone.
export CCACHE_BASEDIR="$root"
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quib-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-6G}

cmake -S "$root" -B "$build" -G Ninja -DQUIB_SANITIZE="$sanitize" "${options[@]}" >/dev/null
cmake --build "$build" "${targets[@]}"
