#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests and benchmarks,
# which scripts/test.sh builds), and starts QUIB+.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target quib
exec "$root/build/src/shell/quib" "$@"
