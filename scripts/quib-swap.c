/* Exchanges two folders in one step, for quib-update.sh:
 *
 *   quib-swap FOLDER-A FOLDER-B
 *
 * Two renames leave a moment in which one of the names holds nothing; a kill or
 * a power cut then strands the player without a program. renameat2 with
 * RENAME_EXCHANGE swaps both names at once, so each name holds a whole folder at
 * every instant. Both must be real folders (not links) in the same folder; the
 * folder that holds them is synchronised afterwards so that the exchange is on
 * disk before the script acts on it.
 *
 * Exit status: 0 exchanged, 1 not exchanged (the reason on stderr), 2 misuse.
 */
#define _GNU_SOURCE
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

static int isRealFolder(const char *path)
{
    struct stat st;
    return lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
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

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: quib-swap FOLDER-A FOLDER-B\n");
        return 2;
    }
    if (!isRealFolder(argv[1]) || !isRealFolder(argv[2])) {
        fprintf(stderr, "quib-swap: both names must be folders\n");
        return 2;
    }
    char *parentA = folderOf(argv[1]);
    char *parentB = folderOf(argv[2]);
    if (!parentA || !parentB) {
        fprintf(stderr, "quib-swap: out of memory\n");
        return 1;
    }
    struct stat a, b;
    if (stat(parentA, &a) != 0 || stat(parentB, &b) != 0 || a.st_dev != b.st_dev || a.st_ino != b.st_ino) {
        fprintf(stderr, "quib-swap: the folders must lie in the same folder\n");
        return 2;
    }
    if (renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
        fprintf(stderr, "quib-swap: %s\n", strerror(errno));
        return 1;
    }
    const int fd = open(parentB, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    free(parentA);
    free(parentB);
    return 0;
}
