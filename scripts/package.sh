#!/usr/bin/env bash
# Makes what QUIB+ ships as, from a build:
#
#   quib_<version>_<arch>.deb              the Debian package: the program
#                                          folder at /usr/lib/quib; the command,
#                                          menu entry, icon, manual page,
#                                          README, copyright and changelog in /usr
#   quib-<version>-linux-<arch>.tgz        the update package: the gzip'd tar of
#                                          a program folder's contents, which
#                                          the program downloads to replace
#                                          itself; also the way to install a
#                                          copy into a folder the user can
#                                          write. Its MD5 is printed.
#   quib-<version>-linux-<arch>-debug.tgz  not for players: the debug
#                                          information of the programs, a
#                                          folder gdb reads it from
#                                          (.build-id/<xx>/<rest>.debug); the
#                                          README says how to read a player's
#                                          crash dump with it
#
# Both packages carry the same stripped programs.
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
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
if grep -q '^QUIB_HARDENING:BOOL=OFF' "$build/CMakeCache.txt" || ! [[ $type =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]]; then
  echo "package: note: this build has no hardening flags (an optimised build with QUIB_HARDENING=ON has)" >&2
fi
logged=$(dpkg-parsechangelog -l "$root/packaging/debian/changelog" -S Version)
if [ "$logged" != "$version" ]; then
  echo "package: the newest entry of packaging/debian/changelog is $logged, the build is $version" >&2
  exit 1
fi
cmake --build "$build" --target quib quib-swap >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)

stage=$(mktemp -d "${TMPDIR:-/tmp}/quib-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
umask 022

# What `cmake --install` lays out, with every program's debug information moved
# into a file named by its build id, which the stripped program keeps: gdb
# finds one from the other.
folder="$stage/quib"
debug="$stage/debug"
cmake --install "$build" --prefix "$folder" >/dev/null
programs=()
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || continue
  programs+=("${file#"$folder/"}")
  id=$(LC_ALL=C readelf -n "$file" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p')
  if [ ${#id} -lt 3 ]; then
    echo "package: $file has no build id" >&2
    exit 1
  fi
  kept="$debug/.build-id/${id:0:2}/${id:2}.debug"
  mkdir -p "$(dirname "$kept")"
  objcopy --only-keep-debug --compress-debug-sections "$file" "$kept"
  chmod 0644 "$kept"
  # As Debian strips its programs: the symbol table and the debug information
  # go, the build id stays.
  strip --remove-section=.comment --remove-section=.note "$file"
done < <(find "$folder" -type f -print0)

# The update package: the program folder, owned by nobody in particular, in a
# fixed order.
tgz="$out/quib-$version-linux-$arch.tgz"
tar --sort=name --owner=0 --group=0 --numeric-owner -C "$folder" -cf - . | gzip -n -9 >"$tgz"
echo "update package: $tgz"
echo "md5: $(md5sum "$tgz" | cut -d' ' -f1)"
echo "size: $(stat -c %s "$tgz")"

dbg="$out/quib-$version-linux-$arch-debug.tgz"
tar --sort=name --owner=0 --group=0 --numeric-owner -C "$debug" -cf - . | gzip -n -9 >"$dbg"
echo "debug information: $dbg"

# The Debian package, laid out as Debian's own tools expect: debian/control and
# debian/changelog beside the package's tree in debian/quib. The program folder
# lies in /usr/lib/quib, where the program does not replace itself (updates come
# through the package manager); the desktop finds the menu entry and the icon,
# and the shell the command, only in /usr.
debian="$stage/debian"
tree="$debian/quib"
mkdir -p "$tree/usr/lib" "$tree/usr/bin" "$tree/usr/share/doc/quib" "$tree/usr/share/man/man1"
cp -a "$folder" "$tree/usr/lib/quib"
mv "$tree/usr/lib/quib/share/applications" "$tree/usr/lib/quib/share/icons" "$tree/usr/share/"
rm -r "$tree/usr/lib/quib/share"
ln -s ../lib/quib/bin/quib "$tree/usr/bin/quib"
cp "$root/packaging/debian/copyright" "$tree/usr/share/doc/quib/copyright"
gzip -n -9 <"$root/packaging/debian/changelog" >"$tree/usr/share/doc/quib/changelog.gz"
gzip -n -9 <"$root/README.md" >"$tree/usr/share/doc/quib/README.md.gz"
gzip -n -9 <"$root/packaging/quib.1" >"$tree/usr/share/man/man1/quib.1.gz"
chmod -R u=rwX,go=rX "$tree"
cp "$root/packaging/debian/control" "$root/packaging/debian/changelog" "$debian/"

# The libraries the programs link, from their own packages' symbols files (the
# control folder marks the package's root for it); then the control file, whose
# Installed-Size dpkg-gencontrol measures on the tree as it unpacks, without the
# control folder.
(
  cd "$stage"
  mkdir debian/quib/DEBIAN
  dpkg-shlibdeps -Tdebian/quib.substvars "${programs[@]/#/debian/quib/usr/lib/quib/}"
  rmdir debian/quib/DEBIAN
  dpkg-gencontrol -pquib -Pdebian/quib -Tdebian/quib.substvars -Odebian/quib.control
  mkdir -m 0755 debian/quib/DEBIAN
  install -m 0644 debian/quib.control debian/quib/DEBIAN/control
)
(cd "$tree" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$tree/DEBIAN/md5sums"
chmod 0644 "$tree/DEBIAN/md5sums"

deb="$out/quib_${version}_${arch}.deb"
dpkg-deb --root-owner-group --build "$tree" "$deb" >/dev/null
echo "debian package: $deb"
