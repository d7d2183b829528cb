#!/bin/sh
# Replaces QUIB+'s program folder with a downloaded update. The program starts it
# and quits:
#
#   quib-update.sh PACKAGE PID FOLDER PROGRAM
#
# PACKAGE  gzip'd tar of the new program folder's contents, already checked by
#          the program against its MD5
# PID      the program's process, waited for
# FOLDER   the program folder, an absolute path: the folder that is replaced
# PROGRAM  the executable's path inside the folder (bin/quib), started afterwards
#
# The package is unpacked into .NAME.new.<pid> beside the folder NAME, and the
# two folders are exchanged in one step by quib-swap (beside this script), so the
# folder's name holds a whole program at every instant. Before the exchange the
# journal .NAME.swap records which folder is the new one. The new program, once
# it runs, removes the journal; until it does the update is not done: when it
# ends without that, or does not get that far in two minutes, the folders are
# exchanged back and the old program starts again.
#
# A run that was killed leaves the journal or a hidden folder behind; the next
# run, and the program at its next start, remove them (the folder's name holds a
# whole program either way). Only one run works beside a folder at a time: each
# holds a lock on the folder that holds it, and so does the program while it
# tidies up.
#
# Files the user placed in the old folder's tools/ (the device-side server) and
# sysconfig/ are carried over unless the package brings its own. After a
# failure the package and its metadata are removed, so that it is not offered
# once more.
#
# QUIB_UPDATE_TEST_KILL_AT=<step> makes the script kill itself at that step; the
# tests use it to show that every step can be interrupted.

main() {
    if [ "$#" -ne 4 ]; then
        echo "usage: quib-update.sh PACKAGE PID FOLDER PROGRAM" >&2
        exit 2
    fi
    package=$1
    pid=$2
    folder=$3
    program=$4
    case $pid in
        '' | *[!0-9]*) refuse "bad process id" ;;
    esac
    case $folder in
        /*) ;;
        *) refuse "the folder must be an absolute path" ;;
    esac
    while :; do
        case $folder in
            */) folder=${folder%/} ;;
            *) break ;;
        esac
    done
    case /$program/ in
        // | */../* | */./* | *//*) refuse "bad program name" ;;
    esac
    if [ -z "$folder" ] || [ ! -d "$folder" ] || [ -L "$folder" ]; then
        refuse "no program folder at $folder"
    fi
    # Taken apart without command substitution, which would drop a trailing
    # newline of a folder's name.
    parent=${folder%/*}
    [ -n "$parent" ] || parent=/
    base=${folder##*/}
    case $program in
        */*) bin=${program%/*} ;;
        *) bin=. ;;
    esac
    journal="$parent/.$base.swap"
    staging="$parent/.$base.new.$$"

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

    # "command" keeps a failed redirection from ending the shell.
    command exec 9<"$parent" || restart_old "cannot open $parent"
    flock -w 60 9 || restart_old "another update of $folder is running"
    step locked
    tidy_up
    step tidied

    mkdir -m 700 -- "$staging" || restart_old "cannot make a folder beside $folder"
    step staging
    if ! tar -xzf "$package" -C "$staging" --no-same-owner; then
        rm -rf -- "$staging"
        restart_old "cannot unpack $package"
    fi
    step unpacked
    if [ ! -f "$staging/$program" ] || [ ! -x "$staging/$program" ]; then
        rm -rf -- "$staging"
        restart_old "the package holds no $program"
    fi
    carry_user_files
    chmod --reference="$folder" -- "$staging" 2>/dev/null || true
    step prepared

    # The new folder and the journal must be on disk before the exchange can
    # be: after a power cut the name must not lead to files never written.
    find "$staging" -exec sync -- {} + 2>/dev/null || true
    if ! new_inode=$(stat -c %i -- "$staging") || ! printf '%s\n' "$new_inode" >"$journal" ||
        ! sync -- "$journal" "$parent"; then
        rm -f -- "$journal"
        rm -rf -- "$staging"
        restart_old "cannot write $journal"
    fi
    step journal
    if ! "$folder/$bin/quib-swap" "$staging" "$folder"; then
        rm -f -- "$journal"
        rm -rf -- "$staging"
        restart_old "cannot exchange the folders"
    fi
    step exchanged

    # The new program in its place; the old one waits at the staging name.
    (cd -- "$folder" && exec "$folder/$program" </dev/null 9<&-) &
    child=$!
    step started
    tries=0
    while [ -e "$journal" ] && kill -0 "$child" 2>/dev/null && [ "$tries" -lt 1200 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    if [ ! -e "$journal" ]; then
        step confirmed
        rm -rf -- "$staging"
        forget_package
        exit 0
    fi

    echo "quib-update: the new program did not start; going back to the old one" >&2
    kill "$child" 2>/dev/null
    wait "$child" 2>/dev/null
    # The old folder's own quib-swap: the new one is what just failed.
    "$staging/$bin/quib-swap" "$staging" "$folder" || {
        echo "quib-update: cannot exchange the folders back" >&2
        exit 1
    }
    step reverted
    rm -f -- "$journal"
    rm -rf -- "$staging"
    restart_old "the new program did not start"
}

# The folder's name holds the program that started us, whole: whatever an
# interrupted earlier run left beside it is not needed any more.
tidy_up() {
    rm -f -- "$journal"
    for leftover in "$parent/.$base.new."* "$parent/.$base.old."*; do
        if [ -e "$leftover" ] || [ -L "$leftover" ]; then
            rm -rf -- "$leftover"
        fi
    done
}

# What the user placed in tools/ and sysconfig/ of the old folder.
carry_user_files() {
    for kept in tools sysconfig; do
        [ -d "$folder/$kept" ] || continue
        mkdir -p -- "$staging/$kept" || continue
        for file in "$folder/$kept/"* "$folder/$kept/".[!.]* "$folder/$kept/"..?*; do
            if [ -e "$file" ] || [ -L "$file" ]; then
                name=${file##*/}
                if [ ! -e "$staging/$kept/$name" ] && [ ! -L "$staging/$kept/$name" ]; then
                    cp -a -- "$file" "$staging/$kept/" || true
                fi
            fi
        done
    done
}

forget_package() {
    rm -f -- "$package"
    case $package in
        */*) rm -f -- "${package%/*}/metadata.json" ;;
        *) rm -f -- metadata.json ;;
    esac
}

step() {
    if [ "${QUIB_UPDATE_TEST_KILL_AT:-}" = "$1" ]; then
        kill -9 $$
    fi
}

refuse() {
    echo "quib-update: $1" >&2
    exit 2
}

restart_old() {
    echo "quib-update: $1; starting the old program" >&2
    forget_package
    cd -- "$folder" || exit 1
    exec "$folder/$program" </dev/null 9<&-
}

main "$@"
