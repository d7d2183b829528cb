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
# The package is unpacked into .NAME.new.<id> beside the folder NAME, where <id>
# names this run, and the two folders are exchanged in one step by quib-swap
# (beside this script), so the folder's name holds a whole program at every
# instant. Before anything is made beside the folder, the journal .NAME.swap
# names the run ("id=<id>"); before the exchange it records which folder is the
# new one ("new=<inode>"), and before the new program starts, that it starts
# ("started=<id>"). The new program, started with QUIB_UPDATE_RUN=<id>, adds
# "confirmed=<id>" once it runs; until it does the update is not done: when it
# ends without that, or does not get that far in two minutes, the folders are
# exchanged back and the old program starts again, told so
# (QUIB_UPDATE_SETTLED=went-back; after any other failure, "failed").
#
# A run that was killed leaves its journal and the folder it names; the next
# run, and the program at its next start, settle them: a new program that never
# confirmed is replaced by the old one, and only what the journal names is
# removed. Only one run works on a folder at a time: each holds a lock on the
# file .update-lock inside the folder (and inside the new folder once it is
# unpacked, since the two change places), which only the player can open; so
# does the program while it settles.
#
# Only the player's own files count. The journal, the lock and the folders
# they name must be the player's, of their kind, never a pipe or a link; the
# shell can ask none of that safely, so quib-swap makes, reads and checks them.
# Where anything else stands at those names, or other users could rename what
# lies in the folder or beside it, the update does not run: the old program
# starts again at once, the reason goes to stderr, and the package stays for
# when that is mended.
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
    id="$$-$(date +%s%N)"
    staging="$parent/.$base.new.$id"
    # This version's helper; it goes with its folder when the folders change
    # places.
    helper="$folder/$bin/quib-swap"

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

    "$helper" --place "$folder" || stop "$folder is not the player's, or others could change it or the folder it lies in"
    lock_folder "$folder" 9 || stop "the lock $folder/.update-lock is not this program's"
    flock -w 60 9 || restart_old "another update of $folder is running"
    step locked
    settle
    step tidied

    # The journal names this run before anything is made beside the folder.
    "$helper" --new-journal "$journal" "id=$id" || stop "cannot make $journal"
    if ! mkdir -m 700 -- "$staging"; then
        rm -f -- "$journal"
        restart_old "cannot make a folder beside $folder"
    fi
    step staging
    if ! tar -xzf "$package" -C "$staging" --no-same-owner; then
        give_up "cannot unpack $package"
    fi
    step unpacked
    if [ ! -f "$staging/$program" ] || [ ! -x "$staging/$program" ]; then
        give_up "the package holds no $program"
    fi
    carry_user_files
    chmod --reference="$folder" -- "$staging" 2>/dev/null || true
    # Once exchanged, the new folder's lock is the one a start looks at.
    rm -f -- "$staging/.update-lock"
    if ! lock_folder "$staging" 8 || ! flock -n 8; then
        give_up "cannot lock $staging"
    fi
    step prepared

    # The new folder and the journal must be on disk before the exchange can
    # be: after a power cut the name must not lead to files never written.
    find "$staging" -exec sync -- {} + 2>/dev/null || true
    if ! new_inode=$(stat -c %i -- "$staging") || ! "$helper" --add-journal "$journal" "new=$new_inode" ||
        ! sync -- "$parent"; then
        give_up "cannot write $journal"
    fi
    step journal
    if ! "$helper" "$staging" "$folder"; then
        give_up "cannot exchange the folders"
    fi
    helper="$staging/$bin/quib-swap"
    step exchanged

    # A start that finds the new program unconfirmed learns from this that it
    # was started, and not only interrupted.
    "$helper" --add-journal "$journal" "started=$id" || go_back "cannot write $journal"
    (cd -- "$folder" && QUIB_UPDATE_RUN=$id exec "$folder/$program" </dev/null 9<&- 8<&-) &
    child=$!
    step started
    tries=0
    while ! confirmed && kill -0 "$child" 2>/dev/null && [ "$tries" -lt 1200 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    if confirmed; then
        step confirmed
        rm -rf -- "$staging"
        rm -f -- "$journal"
        forget_package
        exit 0
    fi

    echo "quib-update: the new program did not start; going back to the old one" >&2
    kill "$child" 2>/dev/null
    wait "$child" 2>/dev/null
    export QUIB_UPDATE_SETTLED=went-back
    go_back "the new program did not start"
}

# Whether the new program has said in the journal that it runs.
confirmed() {
    "$helper" --read-journal "$journal" 2>/dev/null | grep -qx confirmed
}

# Opens FOLDER/.update-lock as descriptor FD (8 or 9): a file of the player's
# alone, never a pipe, a link or another user's file. The helper makes it or
# finds it so, and then checks that what the shell opened is that file; the
# shell opens it for reading and writing, which does not wait even on a pipe
# put there meanwhile.
lock_folder() {
    lockfile="$1/.update-lock"
    "$helper" --lock-file "$lockfile" || return 1
    case $2 in
        8) command exec 8<>"$lockfile" ;;
        *) command exec 9<>"$lockfile" ;;
    esac
    "$helper" --same-file "$lockfile" "$2"
}

# What an interrupted earlier run left, as its journal names it: a new program
# that never confirmed goes back to the old one, and that run's folder goes.
# Nothing else beside the folder is touched, nor anything that is not ours.
settle() {
    said=$("$helper" --read-journal "$journal")
    case $? in
        0) ;;
        1) return 0 ;;
        *) stop "$journal is not this program's journal" ;;
    esac
    old_id=$(printf '%s\n' "$said" | sed -n 's/^id=//p')
    if [ -n "$old_id" ]; then
        old_staging="$parent/.$base.new.$old_id"
        "$helper" --folder "$old_staging"
        old_state=$?
        case $old_state in
            0 | 1) ;;
            *) stop "$old_staging is not this program's" ;;
        esac
        old_new=$(printf '%s\n' "$said" | sed -n 's/^new=//p')
        if [ "$old_state" = 0 ] && [ -n "$old_new" ] && [ "$(stat -c %i -- "$folder")" = "$old_new" ] &&
            ! printf '%s\n' "$said" | grep -qx confirmed; then
            "$helper" "$old_staging" "$folder" || restart_old "cannot put the old program back"
            helper="$folder/$bin/quib-swap"
            # The lock held so far went with the new folder.
            if ! lock_folder "$folder" 9 || ! flock -w 60 9; then
                restart_old "cannot lock $folder"
            fi
        fi
        if [ "$old_state" = 0 ]; then
            rm -rf -- "$old_staging"
        fi
    fi
    rm -f -- "$journal"
}

# After the exchange: the old folder comes back to the folder's name, and the
# old program starts.
go_back() {
    # The old folder's own helper: the new folder is what just failed.
    "$helper" "$staging" "$folder" || {
        echo "quib-update: cannot exchange the folders back" >&2
        exit 1
    }
    helper="$folder/$bin/quib-swap"
    step reverted
    give_up "$1"
}

# Removes what this run made beside the folder and starts the old program.
give_up() {
    rm -rf -- "$staging"
    rm -f -- "$journal"
    restart_old "$1"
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
    forget_package
    stop "$1"
}

# Ends the update at once and starts the old program, which tells the player
# that the update failed (or what it learns of why); the package stays.
stop() {
    echo "quib-update: $1; starting the old program" >&2
    cd -- "$folder" || exit 1
    QUIB_UPDATE_SETTLED=${QUIB_UPDATE_SETTLED:-failed} exec "$folder/$program" </dev/null 9<&- 8<&-
}

main "$@"
