#!/bin/sh
# Replaces QUIB+'s program folder with a downloaded update, started by the
# program (which then quits) as:
#
#   quib-update.sh PACKAGE PID PROGRAM
#
# PACKAGE is a gzip'd tar of the new program folder's contents (the files at its
# top level), already checked against its MD5 by the program; PID is the
# program's process, waited for; PROGRAM is the executable's file name, started
# again from the folder afterwards. The folder is the one this script lies in.
#
# The package is unpacked into a new folder beside the old one and the two are
# swapped by renames, so a failed unpack leaves the old program as it was. After
# a failure the old program is started again and the package with its metadata
# is removed, so that it is not offered once more.

main() {
    if [ "$#" -ne 3 ]; then
        echo "usage: quib-update.sh PACKAGE PID PROGRAM" >&2
        exit 2
    fi
    package=$1
    pid=$2
    program=$3
    case $pid in
        '' | *[!0-9]*) echo "quib-update: bad process id" >&2; exit 2 ;;
    esac
    case $program in
        '' | */* | . | ..) echo "quib-update: bad program name" >&2; exit 2 ;;
    esac

    dir=$(cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
    parent=$(dirname -- "$dir")
    base=$(basename -- "$dir")

    # The program quits right after starting us; wait at most a minute.
    tries=0
    while kill -0 "$pid" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ]; then
            echo "quib-update: process $pid did not end" >&2
            exit 1
        fi
        sleep 0.1
    done

    new=$(mktemp -d -- "$parent/.$base.new.XXXXXX") || fail "cannot make a folder beside $dir"
    if ! tar -xzf "$package" -C "$new" --no-same-owner; then
        rm -rf -- "$new"
        fail "cannot unpack $package"
    fi
    if [ ! -f "$new/$program" ] || [ ! -x "$new/$program" ]; then
        rm -rf -- "$new"
        fail "the package holds no $program"
    fi
    chmod -- "$(stat -c %a -- "$dir")" "$new" 2>/dev/null || true

    old="$parent/.$base.old.$$"
    if ! mv -- "$dir" "$old"; then
        rm -rf -- "$new"
        fail "cannot move $dir aside"
    fi
    if ! mv -- "$new" "$dir"; then
        mv -- "$old" "$dir"
        rm -rf -- "$new"
        fail "cannot move the new folder into place"
    fi
    rm -rf -- "$old"
    forget_package
    cd -- "$dir" || exit 1
    exec "$dir/$program" </dev/null
}

forget_package() {
    rm -f -- "$package" "$(dirname -- "$package")/metadata.json"
}

fail() {
    echo "quib-update: $1; starting the old program" >&2
    forget_package
    cd -- "$dir" || exit 1
    exec "$dir/$program" </dev/null
}

main "$@"
exit $?
