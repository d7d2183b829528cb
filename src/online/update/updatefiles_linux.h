#pragma once

/* What a self-update may trust beside and inside the program folder, for the
 * program and for quib-swap, the update script's helper, which both act on the
 * same files: only the player's own count. Each is owned by the effective user
 * and is of the kind the update makes (a regular file, a folder); it is never
 * reached through a link in its last name, and opening it never waits (a pipe
 * or a device at the name is seen for what it is, not opened for use). Another
 * user who can write the folder that holds the program folder could otherwise
 * put a journal there that makes a start run their program, or a pipe that
 * hangs every start.
 *
 * Plain C: quib-swap is a small C program. Every function that can fail fills
 * `why` (when not NULL) with a short English reason for the log. */

#include <stddef.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    QUIB_OWN_OK = 0,
    /* Nothing stands at the name. */
    QUIB_OWN_ABSENT = 1,
    /* Something stands there that is not ours, or not of the expected kind. */
    QUIB_OWN_FOREIGN = 3,
    /* The system refused (no room, no permission); the reason says which. */
    QUIB_OWN_FAILED = 4,
};

/* What stands at path, without following a link in its last name: QUIB_OWN_OK
 * for an entry of ours of the kind (S_IFREG or S_IFDIR), QUIB_OWN_ABSENT,
 * QUIB_OWN_FOREIGN or QUIB_OWN_FAILED. */
int quib_own_entry(const char *path, mode_t kind, char *why, size_t whySize);

/* Opens the regular file of ours at path for flags (O_RDONLY, or O_WRONLY with
 * O_APPEND), never following a link in its last name and never waiting. With
 * create, a file is made for the user alone (0600) when nothing stands there;
 * create == 2 makes it and fails when anything stands there. Returns the
 * descriptor (close-on-exec), or minus one of the QUIB_OWN_ values. */
int quib_open_own_file(const char *path, int flags, int create, char *why, size_t whySize);

/* Whether someone else than the user could rename or remove what the user has
 * in folder: it is writable by another user or a group with other members, and
 * it is not sticky (or its sticky bit does not protect the user's entries,
 * since another user owns it). A folder that cannot be looked at counts as
 * open. */
int quib_others_can_change(const char *folder, char *why, size_t whySize);

/* A journal of the update (see selfupdate.h): its lines "id=<id>",
 * "new=<inode>", "started=<id>" and "confirmed=<id>". Only whole lines count;
 * an id that could name anything but the run's own hidden folder counts for
 * nothing, and started and confirmed count only for the journal's own id. */
#define QUIB_JOURNAL_MAX_BYTES 4096
#define QUIB_JOURNAL_MAX_ID 64

struct quib_journal
{
    char id[QUIB_JOURNAL_MAX_ID + 1];
    int hasNew;
    unsigned long long newInode;
    int started;
    int confirmed;
};

void quib_parse_journal(const char *bytes, size_t size, struct quib_journal *journal);

/* Reads the journal at path, which must be a regular file of ours:
 * QUIB_OWN_OK (journal filled), QUIB_OWN_ABSENT, QUIB_OWN_FOREIGN or
 * QUIB_OWN_FAILED. */
int quib_read_journal(const char *path, struct quib_journal *journal, char *why, size_t whySize);

/* Adds the line (without its line end) to the journal of ours at path and
 * waits until it is on disk. With create == 2 the journal is made and must not
 * exist yet; otherwise it must. Returns a QUIB_OWN_ value. */
int quib_add_journal_line(const char *path, const char *line, int create, char *why, size_t whySize);

#ifdef __cplusplus
}
#endif
