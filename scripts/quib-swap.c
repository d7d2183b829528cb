/* The update script's helper: what quib-update.sh cannot do safely in the
 * shell. A shell opens a pipe and waits for a writer, follows links, and does
 * not ask whose a file is; the update acts only on the player's own files (see
 * updatefiles_linux.h).
 *
 *   quib-swap FOLDER-A FOLDER-B            exchange two folders of ours in one step
 *   quib-swap --place FOLDER               may an update replace FOLDER here?
 *   quib-swap --folder PATH                is PATH a folder of ours?
 *   quib-swap --lock-file FILE             make the lock file, or find ours there
 *   quib-swap --same-file FILE FD          is descriptor FD that file of ours?
 *   quib-swap --read-journal FILE          print what the journal says
 *   quib-swap --new-journal FILE LINE      make the journal with its first line
 *   quib-swap --add-journal FILE LINE      add a line to the journal
 *
 * Two renames leave a moment in which one of the names holds nothing; a kill or
 * a power cut then strands the player without a program. renameat2 with
 * RENAME_EXCHANGE swaps both names at once, so each name holds a whole folder at
 * every instant. Both must be real folders of ours in the same folder; the
 * folder that holds them is synchronised afterwards so that the exchange is on
 * disk before the script acts on it.
 *
 * --place: FOLDER is a real folder of ours, and neither it nor the folder it
 * lies in lets other users rename what is in it (see quib_others_can_change).
 *
 * --read-journal prints "id=<id>", "new=<inode>", "started" and "confirmed",
 * each on a line of its own and only when the journal says so.
 *
 * Exit status: 0 done (or yes), 1 nothing stands at the name, 2 misuse, 3 what
 * stands there is not ours (the reason on stderr), 4 the system refused (the
 * reason on stderr). */
#define _GNU_SOURCE
#include "online/update/updatefiles_linux.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

enum { kDone = 0, kAbsent = 1, kMisuse = 2, kForeign = 3, kFailed = 4 };

static int usage(void)
{
    fprintf(stderr, "usage: quib-swap FOLDER-A FOLDER-B\n"
                    "       quib-swap --place FOLDER | --folder PATH | --lock-file FILE | --same-file FILE FD\n"
                    "       quib-swap --read-journal FILE | --new-journal FILE LINE | --add-journal FILE LINE\n");
    return kMisuse;
}

/* The status, with its reason on stderr when it is one. */
static int tell(int status, const char *why)
{
    if ((status == kForeign || status == kFailed) && why[0])
        fprintf(stderr, "quib-swap: %s\n", why);
    return status;
}

/* The folder part of path ("." when there is none); the caller frees it. */
static char *folderOf(const char *path)
{
    const char *slash = strrchr(path, '/');
    if (!slash)
        return strdup(".");
    if (slash == path)
        return strdup("/");
    return strndup(path, (size_t)(slash - path));
}

static int exchange(const char *a, const char *b)
{
    char why[512] = "";
    const int statusA = quib_own_entry(a, S_IFDIR, why, sizeof why);
    if (statusA == QUIB_OWN_ABSENT) {
        fprintf(stderr, "quib-swap: both names must be folders\n");
        return kMisuse;
    }
    if (statusA != QUIB_OWN_OK)
        return tell(statusA, why);
    const int statusB = quib_own_entry(b, S_IFDIR, why, sizeof why);
    if (statusB == QUIB_OWN_ABSENT) {
        fprintf(stderr, "quib-swap: both names must be folders\n");
        return kMisuse;
    }
    if (statusB != QUIB_OWN_OK)
        return tell(statusB, why);
    char *parentA = folderOf(a);
    char *parentB = folderOf(b);
    struct stat sa, sb;
    int result = kDone;
    if (!parentA || !parentB) {
        fprintf(stderr, "quib-swap: out of memory\n");
        result = kFailed;
    } else if (stat(parentA, &sa) != 0 || stat(parentB, &sb) != 0 || sa.st_dev != sb.st_dev || sa.st_ino != sb.st_ino) {
        fprintf(stderr, "quib-swap: the folders must lie in the same folder\n");
        result = kMisuse;
    } else if (renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE) != 0) {
        fprintf(stderr, "quib-swap: %s\n", strerror(errno));
        result = kFailed;
    } else {
        const int fd = open(parentB, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            fsync(fd);
            close(fd);
        }
    }
    free(parentA);
    free(parentB);
    return result;
}

static int place(const char *folder)
{
    char why[512] = "";
    const int status = quib_own_entry(folder, S_IFDIR, why, sizeof why);
    if (status == QUIB_OWN_ABSENT) {
        fprintf(stderr, "quib-swap: no folder at %s\n", folder);
        return kAbsent;
    }
    if (status != QUIB_OWN_OK)
        return tell(status, why);
    char *parent = folderOf(folder);
    if (!parent) {
        fprintf(stderr, "quib-swap: out of memory\n");
        return kFailed;
    }
    const int changeable =
        quib_others_can_change(folder, why, sizeof why) || quib_others_can_change(parent, why, sizeof why);
    free(parent);
    return changeable ? tell(kForeign, why) : kDone;
}

static int lockFile(const char *path)
{
    char why[512] = "";
    const int fd = quib_open_own_file(path, O_RDONLY, 1, why, sizeof why);
    if (fd < 0)
        return tell(-fd, why);
    /* For the user alone, as the program makes it. */
    fchmod(fd, S_IRUSR | S_IWUSR);
    close(fd);
    return kDone;
}

static int sameFile(const char *path, const char *descriptor)
{
    char *end = NULL;
    errno = 0;
    const long fd = strtol(descriptor, &end, 10);
    if (errno || !end || *end || end == descriptor || fd < 0 || fd > 1024)
        return usage();
    char why[512] = "";
    struct stat named, opened;
    const int status = quib_own_entry(path, S_IFREG, why, sizeof why);
    if (status != QUIB_OWN_OK)
        return tell(status, why);
    if (lstat(path, &named) != 0 || fstat((int)fd, &opened) != 0 || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino) {
        fprintf(stderr, "quib-swap: descriptor %ld is not %s\n", fd, path);
        return kForeign;
    }
    return kDone;
}

static int readJournal(const char *path)
{
    char why[512] = "";
    struct quib_journal journal;
    const int status = quib_read_journal(path, &journal, why, sizeof why);
    if (status != QUIB_OWN_OK)
        return tell(status, why);
    if (journal.id[0])
        printf("id=%s\n", journal.id);
    if (journal.hasNew)
        printf("new=%llu\n", journal.newInode);
    if (journal.started)
        printf("started\n");
    if (journal.confirmed)
        printf("confirmed\n");
    return fflush(stdout) == 0 ? kDone : kFailed;
}

static int addJournal(const char *path, const char *line, int create)
{
    char why[512] = "";
    return tell(quib_add_journal_line(path, line, create, why, sizeof why), why);
}

int main(int argc, char **argv)
{
    if (argc == 3 && argv[1][0] != '-')
        return exchange(argv[1], argv[2]);
    if (argc == 3 && strcmp(argv[1], "--place") == 0)
        return place(argv[2]);
    if (argc == 3 && strcmp(argv[1], "--folder") == 0) {
        char why[512] = "";
        return tell(quib_own_entry(argv[2], S_IFDIR, why, sizeof why), why);
    }
    if (argc == 3 && strcmp(argv[1], "--lock-file") == 0)
        return lockFile(argv[2]);
    if (argc == 4 && strcmp(argv[1], "--same-file") == 0)
        return sameFile(argv[2], argv[3]);
    if (argc == 3 && strcmp(argv[1], "--read-journal") == 0)
        return readJournal(argv[2]);
    if (argc == 4 && strcmp(argv[1], "--new-journal") == 0)
        return addJournal(argv[2], argv[3], 2);
    if (argc == 4 && strcmp(argv[1], "--add-journal") == 0)
        return addJournal(argv[2], argv[3], 0);
    return usage();
}
