#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs one of them.
#   scripts/fuzz.sh <target> [seconds]      e.g. scripts/fuzz.sh keymap_json 600
# New inputs go to a scratch folder; copy the interesting ones (and every crash)
# into fuzz/corpus/<target>/ so the test run replays them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/fuzz.sh <target> [seconds]}
seconds=${2:-60}
export CC=clang CXX=clang++
QUIB_BUILD_DIR="$root/build-fuzz" "$root/scripts/build.sh" -DQUIB_FUZZ=ON -DQUIB_BUILD_TESTS=OFF -DQUIB_BUILD_BENCH=OFF
scratch=$(mktemp -d /tmp/quib-fuzz-$target.XXXXXX)
echo "scratch corpus: $scratch"
export QT_QPA_PLATFORM=offscreen
# Leaks count as findings; what the toolkit and the system keep for the whole
# process is named in the project's suppressions.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
"$root/build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix="$scratch/" "$scratch" "$root/fuzz/corpus/$target"
