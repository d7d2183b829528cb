/*
 * Decides whether a path holds an entry owned by the effective user and of the wanted kind, opens
 * such files without following a link, and reads and appends the update's line-based journal.
 * Journal reads and writes both go through quib_open_own_file, which checks the name with lstat,
 * opens it and then checks the descriptor again with judge. Reading fills a fixed buffer and hands
 * it to quib_parse_journal, which works on memory alone. The folder check stands apart and answers
 * yes or no. Results are QUIB_OWN_ values, negated where a descriptor could be returned instead.
 */
#define _GNU_SOURCE
#include "updatefiles_linux.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* Tolerates a missing or zero-sized buffer, so callers pass their arguments on unchecked. A long
   reason is cut to fit and still terminated by vsnprintf. */
static void say(char *why, size_t whySize, const char *format, ...)
{
    if (!why || whySize == 0)
        return;
    va_list args;
    va_start(args, format);
    vsnprintf(why, whySize, format, args);
    va_end(args);
}

static const char *kindName(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return "a file";
    case S_IFDIR:
        return "a folder";
    case S_IFLNK:
        return "a link";
    case S_IFIFO:
        return "a pipe";
    case S_IFSOCK:
        return "a socket";
    case S_IFCHR:
    case S_IFBLK:
        return "a device";
    default:
        return "something unknown";
    }
}

/* Ours and of the kind, as lstat or fstat found it. */
static int judge(const char *path, const struct stat *st, mode_t kind, char *why, size_t whySize)
{
    if ((st->st_mode & S_IFMT) != kind) {
        say(why, whySize, "%s is %s, not %s", path, kindName(st->st_mode), kindName(kind));
        return QUIB_OWN_FOREIGN;
    }
    /* The effective user is compared, so a file owned by root is foreign to an ordinary user's
       process. */
    if (st->st_uid != geteuid()) {
        say(why, whySize, "%s belongs to user %lu", path, (unsigned long)st->st_uid);
        return QUIB_OWN_FOREIGN;
    }
    return QUIB_OWN_OK;
}

/* An absent entry leaves why untouched, since that is an ordinary answer; the other failures fill
   it. The kind is a bare S_IF value without permission bits, because judge compares it with the
   masked mode. */
int quib_own_entry(const char *path, mode_t kind, char *why, size_t whySize)
{
    struct stat st;
    if (lstat(path, &st) != 0) {
        if (errno == ENOENT)
            return QUIB_OWN_ABSENT;
        say(why, whySize, "cannot look at %s: %s", path, strerror(errno));
        return QUIB_OWN_FAILED;
    }
    return judge(path, &st, kind, why, whySize);
}

int quib_open_own_file(const char *path, int flags, int create, char *why, size_t whySize)
{
    /* The entry can be swapped after lstat, so the open defends itself too: O_NOFOLLOW refuses a
       link, O_NONBLOCK keeps a pipe from hanging the call, and O_NOCTTY keeps a terminal from
       becoming the controlling one. */
    const int always = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    /* A name that changes between the look and the open is looked at again;
     * one that keeps changing is given up. */
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat st;
        int fd;
        if (lstat(path, &st) != 0) {
            if (errno != ENOENT) {
                say(why, whySize, "cannot look at %s: %s", path, strerror(errno));
                return -QUIB_OWN_FAILED;
            }
            if (!create)
                return -QUIB_OWN_ABSENT;
            /* O_EXCL makes the creation fail if a name appeared since lstat, even a dangling link,
               so a descriptor returned from here belongs to a file this call made. */
            fd = open(path, flags | O_CREAT | O_EXCL | always, S_IRUSR | S_IWUSR);
            if (fd >= 0)
                return fd;
            if (errno == EEXIST)
                continue;
            say(why, whySize, "cannot make %s: %s", path, strerror(errno));
            return -QUIB_OWN_FAILED;
        }
        if (create == 2) {
            say(why, whySize, "%s is there already (%s)", path, kindName(st.st_mode));
            return -QUIB_OWN_FOREIGN;
        }
        /* Only a regular file is opened at all: a pipe would wait for a writer,
         * and opening a device can act on it. */
        const int verdict = judge(path, &st, S_IFREG, why, whySize);
        if (verdict != QUIB_OWN_OK)
            return -verdict;
        fd = open(path, flags | always);
        if (fd < 0) {
            /* The entry vanished or became a link since lstat. The next round's lstat sees the new
               state and answers for it, for example as foreign for a link. */
            if (errno == ENOENT || errno == ELOOP)
                continue;
            say(why, whySize, "cannot open %s: %s", path, strerror(errno));
            return -QUIB_OWN_FAILED;
        }
        struct stat opened;
        /* Device and inode together identify a file, so equal pairs mean the opened file is the
           one examined. Judging the descriptor again catches an owner changed in between. */
        if (fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
            judge(path, &opened, S_IFREG, why, whySize) == QUIB_OWN_OK)
            return fd;
        close(fd);
    }
    say(why, whySize, "%s keeps changing", path);
    return -QUIB_OWN_FOREIGN;
}

/* The group holds nobody but the user: Debian gives each user a group of their
 * own name, and folders made under its umask are writable by that group. */
static int privateGroup(gid_t gid)
{
    /* The strings in user point into this buffer, so it has to outlive the comparisons with
       pw_name below. */
    char userBuffer[4096];
    struct passwd user;
    struct passwd *userFound = NULL;
    if (getpwuid_r(geteuid(), &user, userBuffer, sizeof userBuffer, &userFound) != 0 || !userFound)
        return 0;
    int result = 0;
    size_t size = 16384;
    /* A group lists every member: its entry may be long, but not without end. */
    while (size <= 1024 * 1024) {
        char *buffer = malloc(size);
        if (!buffer)
            return 0;
        struct group group;
        struct group *found = NULL;
        const int error = getgrgid_r(gid, &group, buffer, size, &found);
        if (error == ERANGE) {
            free(buffer);
            /* Grows through 16384, 65536, 262144 and 1048576 bytes. If the last is still too small
               the loop ends with result 0, and the group counts as shared. */
            size *= 4;
            continue;
        }
        /* The names in group point into buffer, which is why it is freed only after the member
           loop. An empty member list passes; one listed name other than the user's own fails. */
        if (error == 0 && found && strcmp(group.gr_name, user.pw_name) == 0) {
            result = 1;
            for (char **member = group.gr_mem; member && *member; ++member) {
                if (strcmp(*member, user.pw_name) != 0)
                    result = 0;
            }
        }
        free(buffer);
        break;
    }
    return result;
}

int quib_others_can_change(const char *folder, char *why, size_t whySize)
{
    struct stat st;
    /* stat follows links, so the folder a link leads to is judged. Failure returns 1, the cautious
       answer. */
    if (stat(folder, &st) != 0) {
        say(why, whySize, "cannot look at %s: %s", folder, strerror(errno));
        return 1;
    }
    const uid_t me = geteuid();
    /* Another user who owns the folder may make it writable at any time. */
    const int otherOwner = st.st_uid != me && st.st_uid != 0;
    /* The group is looked up only if the cheaper tests have not settled the matter. A folder of
       the user's own with mode 0775 passes when its group is private; one of another user counts
       as open even with mode 0755. */
    const int othersWrite =
        otherOwner || (st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && !privateGroup(st.st_gid));
    if (!othersWrite)
        return 0;
    /* In a sticky folder only an entry's owner, the folder's owner and root may
     * rename or remove it. */
    if ((st.st_mode & S_ISVTX) && !otherOwner)
        return 0;
    /* A root-owned folder with mode 1777 has already returned 0 through the sticky test, so only
       open folders get here. */
    if (otherOwner)
        say(why, whySize, "%s belongs to user %lu", folder, (unsigned long)st.st_uid);
    else
        say(why, whySize, "other users can write %s", folder);
    return 1;
}

/* Neither a dot nor a slash is accepted, so an id cannot form ".." or a path into another folder. */
static int idCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

/* The line's value after the prefix, or NULL. */
static const char *valueOf(const char *line, size_t length, const char *prefix, size_t *valueLength)
{
    const size_t prefixLength = strlen(prefix);
    /* The value is not terminated, so its length goes with it: "id=ab" with length 5 gives "ab"
       and 2. */
    if (length < prefixLength || memcmp(line, prefix, prefixLength) != 0)
        return NULL;
    *valueLength = length - prefixLength;
    return line + prefixLength;
}

void quib_parse_journal(const char *bytes, size_t size, struct quib_journal *journal)
{
    memset(journal, 0, sizeof *journal);
    /* What follows the last line end is not whole. */
    const char *lastEnd = size ? memrchr(bytes, '\n', size) : NULL;
    /* For "id=a\nsta" the last line end is at index 4, so whole is 5 and "sta" is ignored. */
    const size_t whole = lastEnd ? (size_t)(lastEnd - bytes) + 1 : 0;
    /* The id first, since started and confirmed count only for it. */
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t at = 0; at < whole;) {
            const char *line = bytes + at;
            /* memchr cannot return NULL here: at is below whole, and the byte before whole is a
               line end. */
            const size_t length = (size_t)((const char *)memchr(line, '\n', whole - at) - line);
            at += length + 1;
            size_t n = 0;
            const char *value;
            if (pass == 0 && !journal->id[0] && (value = valueOf(line, length, "id=", &n))) {
                size_t i = 0;
                while (i < n && idCharacter(value[i]))
                    ++i;
                /* The whole value must be valid, not just its beginning. The memset above supplies
                   the terminator, as at most 64 of the 65 bytes are copied. A rejected id leaves
                   the field empty, so a later id line may still count. */
                if (n >= 1 && n <= QUIB_JOURNAL_MAX_ID && i == n)
                    memcpy(journal->id, value, n);
            } else if (pass == 0 && !journal->hasNew && (value = valueOf(line, length, "new=", &n))) {
                unsigned long long inode = 0;
                size_t i = 0;
                while (i < n && i < 20 && value[i] >= '0' && value[i] <= '9') {
                    const unsigned digit = (unsigned)(value[i] - '0');
                    /* Checks before multiplying that the result fits. With 1844674407370955161
                       read so far, a next digit 5 just fits in 64 bits, while 6 stops the loop,
                       leaves i short of n and rejects the line. */
                    if (inode > (~0ULL - digit) / 10)
                        break;
                    inode = inode * 10 + digit;
                    ++i;
                }
                if (n >= 1 && i == n) {
                    journal->hasNew = 1;
                    journal->newInode = inode;
                }
            } else if (pass == 1 && journal->id[0]) {
                const size_t idLength = strlen(journal->id);
                /* Lengths are compared first, so a value that is only the beginning of the id does
                   not match. */
                if ((value = valueOf(line, length, "started=", &n)) && n == idLength && !memcmp(value, journal->id, n))
                    journal->started = 1;
                if ((value = valueOf(line, length, "confirmed=", &n)) && n == idLength &&
                    !memcmp(value, journal->id, n))
                    journal->confirmed = 1;
            }
        }
    }
}

int quib_read_journal(const char *path, struct quib_journal *journal, char *why, size_t whySize)
{
    memset(journal, 0, sizeof *journal);
    const int fd = quib_open_own_file(path, O_RDONLY, 0, why, whySize);
    if (fd < 0)
        return -fd;
    char bytes[QUIB_JOURNAL_MAX_BYTES];
    size_t got = 0;
    /* read may deliver less than asked, so it repeats until end of file or a full buffer. A line
       cut off by the buffer's end has no line end and is dropped by the parser. */
    while (got < sizeof bytes) {
        const ssize_t n = read(fd, bytes + got, sizeof bytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            say(why, whySize, "cannot read %s: %s", path, strerror(errno));
            close(fd);
            return QUIB_OWN_FAILED;
        }
        if (n == 0)
            break;
        got += (size_t)n;
    }
    close(fd);
    quib_parse_journal(bytes, got, journal);
    return QUIB_OWN_OK;
}

static void syncFolderOf(const char *path)
{
    const char *slash = strrchr(path, '/');
    /* "a/b" gives "a", "/b" keeps the slash itself, and a bare "b" gives the current folder. */
    char *folder = slash ? strndup(path, slash == path ? 1 : (size_t)(slash - path)) : strdup(".");
    if (!folder)
        return;
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    free(folder);
}

int quib_add_journal_line(const char *path, const char *line, int create, char *why, size_t whySize)
{
    char buffer[256];
    const size_t length = strlen(line);
    /* One byte is kept for the line end, so a line holds at most 255 characters. An embedded line
       end would smuggle in a second entry. */
    if (length + 1 > sizeof buffer || memchr(line, '\n', length)) {
        say(why, whySize, "not a journal line");
        return QUIB_OWN_FAILED;
    }
    memcpy(buffer, line, length);
    buffer[length] = '\n';
    const int fd = quib_open_own_file(path, O_WRONLY | O_APPEND, create == 2 ? 2 : 0, why, whySize);
    if (fd < 0)
        return -fd;
    /* One write, so that a reader sees the line whole or not at all. */
    ssize_t written;
    do
        written = write(fd, buffer, length + 1);
    while (written < 0 && errno == EINTR);
    const int ok = written == (ssize_t)(length + 1) && fsync(fd) == 0;
    if (!ok)
        say(why, whySize, "cannot write %s: %s", path, written < 0 ? strerror(errno) : "short write");
    close(fd);
    /* fsync on the file does not ensure that its new name in the folder is on disk, so the folder
       is synced as well. Failure there does not change the result. */
    if (ok && create == 2)
        syncFolderOf(path);
    return ok ? QUIB_OWN_OK : QUIB_OWN_FAILED;
}
