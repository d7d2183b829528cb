#!/usr/bin/env bash
# Makes what QUIB+ ships as, from a build:
#
#   quib_<version>_<arch>.deb           the Debian package (CPack): the program
#                                       folder at /usr/lib/quib, the command,
#                                       menu entry and icon in /usr
#   quib-<version>-linux-<arch>.tgz     the update package: the gzip'd tar of a
#                                       program folder's contents, which the
#                                       program downloads to replace itself; also
#                                       the way to install a copy into a folder
#                                       the user can write. Its MD5 is printed.
#
# usage: scripts/package.sh [BUILD-DIR [OUT-DIR]]   (build-release/ and BUILD-DIR/packages)
#
# Without BUILD-DIR it configures and builds build-release/: no tests and so
# none of their seams in the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  QUIB_BUILD_DIR="$root/build-release" "$root/scripts/build.sh" \
    -DCMAKE_BUILD_TYPE=Release -DQUIB_BUILD_TESTS=OFF -DQUIB_BUILD_BENCH=OFF
fi
build=$(cd "${1:-$root/build-release}" && pwd)
out=${2:-$build/packages}

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "package: no build in $build (scripts/build.sh makes one)" >&2
  exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
if grep -q '^QUIB_TEST_SEAMS:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "package: note: this build has the test seams; for players configure with -DQUIB_BUILD_TESTS=OFF" >&2
fi
cmake --build "$build" --target quib quib-swap >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)

stage=$(mktemp -d "${TMPDIR:-/tmp}/quib-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT

# The update package: what `cmake --install` lays out, owned by nobody in
# particular, in a fixed order.
cmake --install "$build" --prefix "$stage/quib" >/dev/null
tgz="$out/quib-$version-linux-$arch.tgz"
tar --sort=name --owner=0 --group=0 --numeric-owner -C "$stage/quib" -cf - . | gzip -n -9 >"$tgz"
echo "update package: $tgz"
echo "md5: $(md5sum "$tgz" | cut -d' ' -f1)"
echo "size: $(stat -c %s "$tgz")"

(cd "$build" && cpack -G DEB -B "$stage/deb" >/dev/null)
deb=$(find "$stage/deb" -maxdepth 1 -name '*.deb' -print -quit)
if [ -z "$deb" ]; then
  echo "package: CPack made no Debian package" >&2
  exit 1
fi
mv -f "$deb" "$out/"
echo "debian package: $out/$(basename "$deb")"
